// A library for the loading tests, with one function under a C name.

#ifdef _WIN32
#define SAMPLE_EXPORT __declspec(dllexport)
#else
#define SAMPLE_EXPORT
#endif

extern "C" SAMPLE_EXPORT int sample_answer() { return 42; }
