/* The public header compiles as C and its sixteen exports link from C. */
#include "kumi/kumibind.h"

typedef int32_t (KUMI_CALL *KumiRecordEntry)(char*);

/* In the order of kumibind.h. */
const KumiRecordEntry kumiRecordEntries[16] = {
    &vbbrmvf, &vbbumvf, &vbcamvf, &vbdemvf, &vbdsmvf, &vbffmvf, &vbgamvf, &vbgmmvf,
    &vbgtmvf, &vbhtmvf, &vbkzmvf, &vbpdmvf, &vbrbmvf, &vbrjmvf, &vbtamvf, &vbtbmvf};
