#ifndef KOVRA_NATIVE_HANDLE_H
#define KOVRA_NATIVE_HANDLE_H

/* The database handle the host lends the module. C layout, because it crosses the
   module's exported interface: `native` is a sqlite3* or a PGconn* as `backend` says. */

#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

enum { KOVRA_DB_SQLITE = 1, KOVRA_DB_POSTGRESQL = 2 };

typedef struct KovraDbHandle {
    int32_t backend;
    void* native;
} KovraDbHandle;

#ifdef __cplusplus
}
#endif

#endif
