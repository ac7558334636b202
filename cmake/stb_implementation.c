/* The one compiled copy of stb's image reader and writer, for where stb is headers only. File
   names reach them as UTF-8, which on Windows they must be told. */
#define STB_IMAGE_IMPLEMENTATION
#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STBI_WINDOWS_UTF8
#define STBIW_WINDOWS_UTF8
#include <stb_image.h>
#include <stb_image_write.h>
