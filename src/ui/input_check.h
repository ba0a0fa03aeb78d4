#pragma once
// Numbers typed by the user: reading and writing them as the number input dialog does, and the
// dialog's behaviour. InputCheckBox asks for one number and hands back an in-range number or
// the cancel value 19999.
#include <string>
#include <string_view>

namespace rw {

class Program;
class FormInputCheck;

// The value of the longest leading part of a text that reads as a decimal number: blanks
// (spaces, tabs, line feeds) anywhere are ignored, an optional sign, digits with at most one
// ".", then an optional exponent "E"/"e" with optional sign and digits. No number at all
// gives 0. A value beyond the double range reads as an infinity of its sign (the dialog's
// bound checks then refuse it); one too small to hold reads as 0.
double NumericReading(std::string_view text);

// The shortest text of a number with up to 15 significant digits and "." as the decimal
// point: "6", "2.5", "-0.25", "1440". Magnitudes from 1E-4 below 1E15 are written out; others
// take an exponent as "1.5E+20" or "1E-05", which the reading above reads back.
std::string NumberText(double v);

// True when every character may belong to a typed number: digits, blank, "-", ".", "E", "e".
bool InputCharactersValid(std::string_view text);

// Fills the dialog for one call (the bounds in either order, the start value, the step,
// the guide text and the caption, "Input parameter" when title is empty). Show it modally
// afterwards; the text box gets the focus with its whole text selected when it appears.
void PrepareInputCheck(FormInputCheck& f, const std::string& min, const std::string& max,
                       double ini, const std::string& increment, const std::string& msg,
                       const std::string& title);
// Sets the dialog's handlers: "<" and ">" step the value, "Fixed" accepts an in-range value,
// "Cancel" and any other close end as a cancel; the character check comes first in each
// button, the text box takes only the characters of a number.
void WireFormInputCheck(FormInputCheck& f);

// Asks for a number: min, max and increment are decimal texts (read with NumericReading; the
// bounds may come in either order), ini the value to start from. Returns the confirmed
// number, or 19999 when the user cancelled or closed the dialog. Every call also sets
// prog.tools.InputCheckCancelled, which tells a cancel from a confirmed 19999.
double InputCheckBox(Program& prog, const std::string& min, const std::string& max, double ini,
                     const std::string& increment, const std::string& Msg,
                     const std::string& Title);

}  // namespace rw
