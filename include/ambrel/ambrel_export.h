/* AMBREL_API marks what the shared library libambrel exports: the C functions
 * and the public C++ classes. Everything else in the library stays hidden. */
#ifndef AMBREL_EXPORT_H
#define AMBREL_EXPORT_H

#if defined(__GNUC__)
#define AMBREL_API __attribute__((visibility("default")))
#else
#define AMBREL_API
#endif

#endif /* AMBREL_EXPORT_H */
