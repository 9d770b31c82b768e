#pragma once

// System calls for the child of a launch. That child shares the bar's memory and its
// thread-local errno, so it may not call the C library, whose wrappers set errno: these
// return the result as the kernel gives it, -errno on failure.
namespace tavilune {

#if defined(__x86_64__)
inline long raw_syscall(long number, long a = 0, long b = 0, long c = 0, long d = 0) {
    long result = 0;
    register long r10 asm("r10") = d;
    asm volatile("syscall"
                 : "=a"(result)
                 : "a"(number), "D"(a), "S"(b), "d"(c), "r"(r10)
                 : "rcx", "r11", "memory");
    return result;
}
#elif defined(__aarch64__)
inline long raw_syscall(long number, long a = 0, long b = 0, long c = 0, long d = 0) {
    register long x8 asm("x8") = number;
    register long x0 asm("x0") = a;
    register long x1 asm("x1") = b;
    register long x2 asm("x2") = c;
    register long x3 asm("x3") = d;
    asm volatile("svc 0" : "+r"(x0) : "r"(x8), "r"(x1), "r"(x2), "r"(x3) : "memory");
    return x0;
}
#else
#error "raw_syscall needs this architecture's system call instruction"
#endif

// The size of a signal set as the kernel takes it (64 signals).
constexpr long kernel_sigset_size = 8;

}  // namespace tavilune
