// A library for the loading tests, with one function under a C name.

extern "C" int sample_answer() { return 42; }
