/* kumi record entry points: libkumibind.so.
 *
 * Each function defines one style table from one record with a single call
 * of sssub5 (libkumicore.so). A record is a NUL-terminated Shift_JIS string
 * of four-byte fields: the table name ("KZ" and two blanks), the entries, and
 * the end mark "FF". The table defined is the one named in the record; the
 * function names only say which record each was meant for, and all sixteen
 * behave alike. The record is read, never written.
 *
 * Returns sssub5's result (0: the call passes no result selector), or -1
 * when the record was refused with a message and nothing was defined: a
 * record that does not fit the 4000-byte text buffer with its NUL, or whose
 * definition (up to its end mark) runs past the 2000 bytes the engine reads.
 *
 * Like sssub5, not reentrant: one thread makes all calls. */
#ifndef KUMI_KUMIBIND_H
#define KUMI_KUMIBIND_H

#include "kumi/sssub5.h"

#ifdef __cplusplus
extern "C" {
#endif

KUMI_EXPORT int32_t KUMI_CALL vbbrmvf(char* record); /* BR: may hang past the line end */
KUMI_EXPORT int32_t KUMI_CALL vbbumvf(char* record); /* BU: fractions */
KUMI_EXPORT int32_t KUMI_CALL vbcamvf(char* record); /* CA: substitutions and images */
KUMI_EXPORT int32_t KUMI_CALL vbdemvf(char* record); /* DE: ends of unbreakable groups */
KUMI_EXPORT int32_t KUMI_CALL vbdsmvf(char* record); /* DS: starts of unbreakable groups */
KUMI_EXPORT int32_t KUMI_CALL vbffmvf(char* record); /* any record, e.g. emptying a table */
KUMI_EXPORT int32_t KUMI_CALL vbgamvf(char* record); /* GA: glyph overrides */
KUMI_EXPORT int32_t KUMI_CALL vbgmmvf(char* record); /* GM: must not end a line */
KUMI_EXPORT int32_t KUMI_CALL vbgtmvf(char* record); /* GT: must not begin a line */
KUMI_EXPORT int32_t KUMI_CALL vbhtmvf(char* record); /* HT: in-line attribute runs */
KUMI_EXPORT int32_t KUMI_CALL vbkzmvf(char* record); /* KZ: emphasis */
KUMI_EXPORT int32_t KUMI_CALL vbpdmvf(char* record); /* PD: advance percentages */
KUMI_EXPORT int32_t KUMI_CALL vbrbmvf(char* record); /* RB: ruby */
KUMI_EXPORT int32_t KUMI_CALL vbrjmvf(char* record); /* RJ: unbreakable runs */
KUMI_EXPORT int32_t KUMI_CALL vbtamvf(char* record); /* TA: line formats, vertical */
KUMI_EXPORT int32_t KUMI_CALL vbtbmvf(char* record); /* TB: line formats, horizontal */

#ifdef __cplusplus
}
#endif

#endif /* KUMI_KUMIBIND_H */
