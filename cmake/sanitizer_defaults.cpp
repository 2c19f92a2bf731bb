// Built into every program of an AddressSanitizer build.
//
// The runtime follows the dynamic TLS of each thread, the blocks that glibc allocates on first use for a
// library loaded later (the GL driver's compiler is one), so that the leak checker scans them too. To learn
// a block's bounds it reads a header that old glibc versions put before it, whenever the block starts 16
// bytes past a page. A small heap chunk of ours starts there whenever it opens a page, and what the runtime
// then reads is the chunk's own header: at exit the leak checker scans a range of garbage and crashes
// ("Tracer caught signal 11"), in whichever process the heap happened to fall so. Left alone, such a block
// is heap like any other, and its allocation inside __tls_get_addr is one that the checker already forgives.
extern "C" [[gnu::visibility("default")]] const char* __asan_default_options() {
    return "intercept_tls_get_addr=0";
}
