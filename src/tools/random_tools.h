#pragma once
// The two random-number tools of the Tool menu, drawn from the program's generator (the one
// ReseedRandom seeds): one number in a range, and a random order of 1..n.
#include <cstdint>
#include <string>

namespace rw {

class Program;

// The integer part of r x range + lowest for the generator's next r (0 <= r < 1): a value
// from lowest to lowest + range - 1.
int32_t RandomInt(Program& prog, int32_t range, int32_t lowest);

// A random order of first..count with its heading, each number right-aligned in five
// characters, perLine numbers to a line, every line after the heading indented by `indent`
// blanks. Each number is drawn again until it is one not used yet, so each occurs once.
// When count is a multiple of perLine the text ends with a line break and the indent.
std::string RandomSequence(Program& prog, int32_t count, int32_t first, int32_t perLine,
                           int32_t indent);

// "Only ONE Randomer": asks for an upper bound (2..32000) and writes one number from 1 to it.
void MenuRandomOneClick(Program& prog);
// "Marvelous Something Randomer": asks for a count (2..128) and writes 1..count in random
// order.
void MenuRandomSomeClick(Program& prog);

}  // namespace rw
