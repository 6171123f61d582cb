#pragma once
// How the boundary's names are exported, for every compiler that builds a host or the module.
//   VANTRA_EXPORT        a C entry point of the module, found by name
//   VANTRA_CLASS_EXPORT  a class of the module exported whole
//   VANTRA_VISIBLE       a type whose identity the host and the module share, such as an exception
//                        thrown in the module and caught by the host
// The module's build defines VANTRA_BUILDING_MODULE; a host sees the plain declarations.
// VANTRA_LITTLE_ENDIAN is 1 where the machine's byte order is the archive's, which lets the archive
// copy characters as they lie in memory; 0 where that is not known, so that they go byte by byte.

#if defined(_WIN32)
#if defined(VANTRA_BUILDING_MODULE)
#define VANTRA_EXPORT_ATTRIBUTE __declspec(dllexport)
#else
#define VANTRA_EXPORT_ATTRIBUTE
#endif
#define VANTRA_VISIBLE
#elif defined(__GNUC__)
#define VANTRA_EXPORT_ATTRIBUTE __attribute__((visibility("default")))
#define VANTRA_VISIBLE __attribute__((visibility("default")))
#else
#define VANTRA_EXPORT_ATTRIBUTE
#define VANTRA_VISIBLE
#endif

#define VANTRA_EXPORT extern "C" VANTRA_EXPORT_ATTRIBUTE
#define VANTRA_CLASS_EXPORT VANTRA_EXPORT_ATTRIBUTE

#if defined(__BYTE_ORDER__) && defined(__ORDER_LITTLE_ENDIAN__)
#define VANTRA_LITTLE_ENDIAN (__BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__)
#elif defined(_WIN32)
#define VANTRA_LITTLE_ENDIAN 1  // every Windows target is little-endian
#else
#define VANTRA_LITTLE_ENDIAN 0
#endif
