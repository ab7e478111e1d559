// The Ogg Vorbis decoder, compiled once here from the single-file library; every other file
// includes only its declarations. Debian ships it as a header, other systems as stb_vorbis.c.
#if __has_include(<stb/stb_vorbis.h>)
#include <stb/stb_vorbis.h>
#else
#include <stb/stb_vorbis.c>
#endif
