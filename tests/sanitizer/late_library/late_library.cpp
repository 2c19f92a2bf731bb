// Loaded after start-up, its thread-local block comes from the heap, a thread's own on its first use there.
thread_local char block[16];

extern "C" [[gnu::visibility("default")]] char* lateBlock() { return block; }
