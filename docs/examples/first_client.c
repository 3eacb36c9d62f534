/* first_client.c: a complete, small client of the kumi engine.
 *
 * Run it in a folder whose WINPRM.cfg names the data folder; it writes one
 * page into that folder's sk.dat: a caption, a text continued after it, a
 * name spread over seven cells and a ruled box, and it measures a text
 * without writing it. Texts are Shift_JIS, written here as byte escapes
 * with the text in a comment.
 *
 *   cc first_client.c -I<kumi>/include -L<kumi>/lib -lkumicore -lkumibind
 */
#include <stdint.h>
#include <stdio.h>
#include <string.h>

#include "kumi/kumibind.h"
#include "kumi/sssub5.h"

/* The 31 arguments of sssub5, the character fields at their fixed widths. */
struct Call {
  char command[2], resultSelector[2], sizeDownFlag[1], recordKind[2], pageNumber[4];
  char charSize[3], fontCode[2], digitMode[1], keepTogether[1], placeSize[3];
  char widthScale[1], heightScale[1];
  int32_t originX, originY, blockExtent;
  char blockAlign[1], rubyOpen[2];
  int32_t linePitch, lineLength, lineCounter;
  char rubyClose[2], breakChar[2], lineAlign[1], spaceTrim[1], ruleType[1], ruleStyle[4];
  int32_t coord1, coord2, coord3, coord4;
  char text[2000]; /* NUL-terminated; the engine writes its result words here */
};

/* Fills a fixed-width field: the value, then blanks (no NUL). */
static void put(char *field, size_t width, const char *value) {
  size_t n = strlen(value);
  if (n > width) n = width;
  memset(field, ' ', width);
  memcpy(field, value, n);
}
#define SET(field, value) put((field), sizeof(field), (value))

static void setText(struct Call *c, const char *sjis) {
  strncpy(c->text, sjis, sizeof c->text - 1);
  c->text[sizeof c->text - 1] = '\0';
}

/* One call with the whole set; the engine returns one number. */
static int32_t call(struct Call *c) {
  return sssub5(c->command, c->resultSelector, c->sizeDownFlag, c->recordKind, c->pageNumber,
                c->charSize, c->fontCode, c->digitMode, c->keepTogether, c->placeSize,
                c->widthScale, c->heightScale, c->originX, c->originY, c->blockExtent,
                c->blockAlign, c->rubyOpen, c->linePitch, c->lineLength, c->lineCounter,
                c->rubyClose, c->breakChar, c->lineAlign, c->spaceTrim, c->ruleType,
                c->ruleStyle, c->coord1, c->coord2, c->coord3, c->coord4, c->text);
}

/* Result word i (0 to 3) of the last call: little-endian, 16 bits, signed. */
static int resultWord(const struct Call *c, int i) {
  const unsigned char *t = (const unsigned char *)c->text;
  return (int16_t)(uint16_t)(t[2 * i] | (t[2 * i + 1] << 8));
}

int main(void) {
  struct Call c;
  memset(&c, 0, sizeof c);

  /* 1. Open the run: the engine reads WINPRM.cfg and creates sk.dat. */
  SET(c.command, "O");
  call(&c);

  /* 2. A style table through the record entry points: "（" and "）" take no room. */
  char pd[] = "PD  \x81\x69  0   \x81\x6a  0   FF";
  if (vbpdmvf(pd) != 0) fprintf(stderr, "PD was not defined\n");

  /* 3. The fields every text call below shares: Q12 Mincho on page 1. */
  SET(c.command, "L");
  SET(c.resultSelector, "Y"); /* return the X where the text ends */
  SET(c.sizeDownFlag, " ");
  SET(c.recordKind, "B2");
  SET(c.pageNumber, "1");
  SET(c.charSize, "12");
  SET(c.fontCode, "M");
  SET(c.digitMode, "0");
  SET(c.keepTogether, "0");
  SET(c.placeSize, "12");
  SET(c.widthScale, "0");
  SET(c.heightScale, "0");
  c.blockExtent = 104;
  SET(c.blockAlign, "0");
  SET(c.rubyOpen, "");
  c.linePitch = 48;
  c.lineLength = 1600;
  c.lineCounter = 1; /* colour 1: black */
  SET(c.rubyClose, "");
  SET(c.breakChar, "\x81\x97"); /* ＠ breaks a line */
  SET(c.lineAlign, "B");
  SET(c.spaceTrim, "N");
  SET(c.ruleType, "");
  SET(c.ruleStyle, "");

  /* 4. A caption at (400, 400), and a second text right after it. */
  c.originX = 400;
  c.originY = 400;
  setText(&c, "\x89\xef\x88\xf5\x96\xbc\x95\xeb"); /* 会員名簿 */
  int32_t end = call(&c);
  printf("caption ends at x %d, natural length %d\n", end, resultWord(&c, 0));
  c.originX = end + 24;
  setText(&c, "\x81\x69\x91\xe6\x82\x51\x94\xc5\x81\x6a"); /* （第２版） */
  end = call(&c);
  printf("edition ends at x %d\n", end);

  /* 5. A name spread over seven cells of a 336-unit line. */
  SET(c.recordKind, "B7");
  c.originX = 400;
  c.originY = 520;
  c.lineLength = 336;
  setText(&c, "\x8e\x52\x93\x63\x81\x40\x91\xbe\x98\x59"); /* 山田　太郎 */
  call(&c);

  /* 6. Measure without writing: command N, result selector D (lines). */
  SET(c.command, "N");
  SET(c.resultSelector, "D");
  SET(c.recordKind, "B2");
  c.lineLength = 240; /* five characters of Q12 a line */
  setText(&c, "\x82\xa0\x82\xa2\x82\xa4\x82\xa6\x82\xa8\x82\xa9\x82\xab\x82\xad\x82\xaf"
              "\x82\xb1\x82\xb3\x82\xb5\x82\xb7"); /* あいうえおかきくけこさしす */
  printf("the text takes %d lines\n", call(&c));

  /* 7. A box around it all: Y1, X1, Y2, X2; black, line type A, no fill. */
  SET(c.command, "L");
  SET(c.recordKind, "K");
  SET(c.ruleType, "B");
  SET(c.ruleStyle, "1A1");
  c.coord1 = 360;
  c.coord2 = 360;
  c.coord3 = 680;
  c.coord4 = 1200;
  call(&c);

  /* 8. Close the run: sk.dat is complete. */
  SET(c.command, "C");
  call(&c);
  return 0;
}
