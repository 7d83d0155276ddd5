// What the leak checker of an AddressSanitizer build is to overlook: memory the libraries under
// the text layer lose, which nothing of ours can free. Cairo 1.16 keeps the axis description
// FreeType hands it for every variable face it wraps (fixed in later releases); fontconfig loses
// a little while it parses its configuration. Neither library keeps frame pointers, so the
// checker's usual stacks end inside them and only the library tells the allocations apart;
// with ASAN_OPTIONS=fast_unwind_on_malloc=0 the full stacks show nothing else allocated there.
#if defined(__SANITIZE_ADDRESS__)
extern "C" const char* __lsan_default_suppressions()
{
    return "leak:libfreetype.so\n"
           "leak:libfontconfig.so\n";
}
#endif
