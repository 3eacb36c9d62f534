// The sixteen exports. Each forwards its record unchanged: the table defined
// is the one the record names, whatever the function is called.
#include "bindings/record_call.h"
#include "kumi/kumibind.h"

#define KUMI_RECORD_ENTRY(name) \
  extern "C" KUMI_EXPORT int32_t KUMI_CALL name(char* record) { \
    return kumi::bind::defineFromRecord(record, #name); \
  }

KUMI_RECORD_ENTRY(vbbrmvf)
KUMI_RECORD_ENTRY(vbbumvf)
KUMI_RECORD_ENTRY(vbcamvf)
KUMI_RECORD_ENTRY(vbdemvf)
KUMI_RECORD_ENTRY(vbdsmvf)
KUMI_RECORD_ENTRY(vbffmvf)
KUMI_RECORD_ENTRY(vbgamvf)
KUMI_RECORD_ENTRY(vbgmmvf)
KUMI_RECORD_ENTRY(vbgtmvf)
KUMI_RECORD_ENTRY(vbhtmvf)
KUMI_RECORD_ENTRY(vbkzmvf)
KUMI_RECORD_ENTRY(vbpdmvf)
KUMI_RECORD_ENTRY(vbrbmvf)
KUMI_RECORD_ENTRY(vbrjmvf)
KUMI_RECORD_ENTRY(vbtamvf)
KUMI_RECORD_ENTRY(vbtbmvf)
