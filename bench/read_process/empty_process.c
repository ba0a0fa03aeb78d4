/* The empty process bench/read_process_bench.cpp times beside ratewright-read: a C program
   linked as the compiler links one by default, that does nothing. */
int main(void) { return 0; }
