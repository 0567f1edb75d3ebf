// Key-file reading and writing, file units.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <sstream>

#include "FILES/builtin_messages.h"
#include "FILES/keyfile.h"
#include "FILES/units.h"
#include "engine_test_util.h"
#include "library_child.h"

using namespace krt;
using namespace krt_test;

TEST(KeyFile, ReadingRules) {
  TempDir dir;
  const std::string f = dir.file("k.DAT");
  write_file(f,
             "TOP=before any section\n"
             "[func]\n"
             "KEY =5\n"
             " LEAD=no\n"
             "SPACE= 5  \n"
             "EMPTY=\n"
             "Mixed Case=Value Kept\n"
             "EQ=a=b\n"
             "no equals sign\n"
             "[ FUNC]\n"
             "OTHER=1\n"
             "[NEXT]\n"
             "LATE=x\n"
             "[FUNC]\n"
             "SECOND=not searched\n"
             "[CRLF]\r\n"
             "WIN=yes\r\n"
             "[CR]\r"
             "MAC=yes\r"
             "LAST=2\r"
             "[TRUNC\n"
             "T=cut name\n");
  struct Case {
    const char* section;
    const char* key;
    const char* value;
  } cases[] = {
      {"FUNC", "KEY", "5"},           // blank before "=" ignored, section case-blind
      {"FUNC", "LEAD", ""},           // a leading blank is part of the key
      {"FUNC", "SPACE", " 5"},        // leading blank of the value kept, trailing dropped
      {"FUNC", "EMPTY", ""},          // same as absent
      {"func", "MIXED CASE", "Value Kept"},
      {"FUNC", "EQ", "a=b"},          // the first "=" splits
      {"FUNC", "OTHER", ""},          // "[ FUNC]" is another section
      {"FUNC", "LATE", ""},           // beyond the next section line
      {"FUNC", "SECOND", ""},         // only the first section of a name is searched
      {"NEXT", "LATE", "x"},
      {"CRLF", "WIN", "yes"},         // CR LF line ends
      {"CR", "MAC", "yes"},           // lone CR line ends
      {"CR", "LAST", "2"},
      {"CRLF ", "WIN  ", "yes"},      // trailing blanks of the request ignored
      {"TRU", "T", ""},               // "[TRUNC" names TRUN
      {"TRUN", "T", "cut name"},
      {"", "TOP", ""},                // lines before the first section belong to none
  };
  // A text in memory reads as the file holding it.
  const KeyFileText text = KeyFileText::parse(read_file(f));
  for (const auto& c : cases) {
    auto v = KEYFILE_VALUE(f, c.section, c.key);
    ASSERT_TRUE(v.has_value());
    EXPECT_EQ(*v, c.value) << c.section << "/" << c.key;
    EXPECT_EQ(text.value(c.section, c.key), c.value) << "text: " << c.section << "/" << c.key;
  }
}

// The run's fit input file is read by its own rules, any other key file (the
// language file) as above: blanks and tabs around keys and values are not
// part of them there, and every line keeps its number.
TEST(KeyFile, TheFitInputFileIsReadByItsOwnRules) {
  TempDir dir;
  const std::string text = "TOP=1\n[func]\n  KEY\t= 5 \t\nnote\n [ NEXT ]\nLATE=x\n";
  GLOBAL s = state_in(dir);
  write_file(s.FILE_NAMES[DAT_FILE], text);
  write_file(dir.file("other.lng"), text);
  EXPECT_EQ(READVALUE(s, s.FILE_NAMES[DAT_FILE], "FUNC", "KEY"), "5");
  EXPECT_EQ(READVALUE(s, s.FILE_NAMES[DAT_FILE], "NEXT", "LATE"), "x");
  EXPECT_EQ(READVALUE(s, dir.file("other.lng"), "FUNC", "KEY"), "");
  EXPECT_EQ(READVALUE(s, dir.file("other.lng"), "NEXT", "LATE"), "");
  const KeyFileText* dat = RUN_KEYFILE(s, s.FILE_NAMES[DAT_FILE]);
  ASSERT_NE(dat, nullptr);
  ASSERT_EQ(dat->lines().size(), 5u);  // the comment is not kept
  EXPECT_EQ(dat->lines()[0].in, "");   // before the first section
  EXPECT_EQ(dat->lines()[3].name, "NEXT");
  const KeyFileText::Line* key = dat->line_of("func", "key");
  ASSERT_NE(key, nullptr);
  EXPECT_EQ(key->number, 3);
  EXPECT_EQ(key->name, "KEY");
  EXPECT_EQ(key->value, "5");

  // "[NAME]" may be followed by a comment; a line that opens with "[" and
  // closes no name is kept as no section line, and the keys after it belong
  // to none. A language file still reads "[FUNC] ; terms" as a section of
  // another name.
  const std::string odd = "[FUNC] ; terms\nA=1\n[TRIM\nB=2\n[]\n";
  const KeyFileText fit = KeyFileText::parse(odd, KeyFileText::FIT_INPUT);
  EXPECT_EQ(fit.value("FUNC", "A"), "1");
  ASSERT_EQ(fit.lines().size(), 5u);
  EXPECT_TRUE(fit.lines()[2].no_section);
  EXPECT_EQ(fit.lines()[2].name, "[TRIM");
  EXPECT_EQ(fit.lines()[3].in, "");
  EXPECT_TRUE(fit.lines()[4].no_section);
  EXPECT_EQ(fit.line_of("TRI", "B"), nullptr);
  EXPECT_EQ(KeyFileText::parse(odd).value("FUNC", "A"), "");
}

TEST(KeyFile, LongLinesAreReadWhole) {
  TempDir dir;
  const std::string f = dir.file("k.DAT");
  const std::string value(250, 'v');
  write_file(f, "[S]\nLONG=" + value + "\n");
  GLOBAL s;
  EXPECT_EQ(READVALUE(s, f, "S", "LONG"), value);
}

TEST(KeyFile, AByteOrderMarkOpensTheFile) {
  TempDir dir;
  const std::string f = dir.file("k.DAT");
  struct Case {
    const char* text;
    const char* value;
  } cases[] = {
      {"\xEF\xBB\xBF[S]\nK=v\n", "v"},
      {"\xEF\xBB\xBF[S]\r\nK=v\r\n", "v"},
      {"\xEF\xBB\xBFK=top\n[S]\nK=v\n", "v"},
      {"[T]\n\xEF\xBB\xBF[S]\nK=v\n", ""},  // only at the start of the file
  };
  for (const auto& c : cases) {
    write_file(f, c.text);
    EXPECT_EQ(KEYFILE_VALUE(f, "S", "K").value(), c.value) << c.text;
    EXPECT_EQ(KeyFileText::parse(c.text).value("S", "K"), c.value) << "text: " << c.text;
  }
}

// A run reads each key file once, at its first lookup: the fit input file
// and the language file may change or go while it runs. A new run reads
// them again.
TEST(KeyFile, ARunReadsEachKeyFileOnce) {
  TempDir dir;
  const std::string dat = dir.file("p.DAT"), lng = dir.file("language.lng");
  write_file(dat, "[FUNC]\nA=1\nB=2\n");
  write_file(lng, "[language]\nlanguage=L\n[L]\n1311=first\n1000=m\n");
  GLOBAL s;
  s.FILE_NAMES[LNG_FILE] = lng;
  s.LANGUAGE = "L";
  EXPECT_EQ(READVALUE(s, dat, "FUNC", "A"), "1");
  EXPECT_EQ(MESSAGE(s, 1311), "first");
  write_file(dat, "[FUNC]\nA=changed\n");
  fs::remove(lng);
  const GLOBAL& c = s;
  EXPECT_EQ(READVALUE(s, dat, "FUNC", "A"), "1");
  EXPECT_EQ(READVALUE(s, dat, "func", "b "), "2");
  EXPECT_EQ(MESSAGE(s, 1000), "m");
  EXPECT_EQ(MESSAGE(c, 1311), "first");
  EXPECT_EQ(s.FILE_ERROR, 0);
  GLOBAL next;
  EXPECT_EQ(READVALUE(next, dat, "FUNC", "A"), "changed");
  EXPECT_EQ(READVALUE(next, dat, "FUNC", "B"), "");
}

TEST(KeyFile, MissingFileSetsTheFlagAndTellsTheConsole) {
  TempDir dir;
  GLOBAL s;
  testing::internal::CaptureStdout();
  EXPECT_EQ(READVALUE(s, dir.file("absent.lng"), "S", "K"), "");
  const std::string out = testing::internal::GetCapturedStdout();
  EXPECT_EQ(s.FILE_ERROR, 1);
  EXPECT_EQ(out.rfind(" FILE ERROR: WHEN TRYING TO OPEN FILE: ", 0), 0u) << out;
  EXPECT_FALSE(KEYFILE_VALUE(dir.dir(), "S", "K").has_value());  // a folder is not a key file
}

TEST(KeyFile, Messages) {
  GLOBAL s;
  s.FILE_NAMES[LNG_FILE] = fixture("lang/language.lng");
  s.LANGUAGE = "test";
  EXPECT_EQ(MESSAGE(s, 1311), "m1311");
  EXPECT_EQ(MESSAGE(static_cast<const GLOBAL&>(s), 1000), "m1000");
  EXPECT_EQ(MESSAGE(s, 99999), "");  // neither the file nor the program has it
  EXPECT_EQ(READVALUE(s, s.FILE_NAMES[LNG_FILE], "language", "language"), "Test");
}

// The texts the program carries are the shipped language file's, every one
// of both languages, byte for byte.
TEST(KeyFile, TheProgramCarriesTheShippedTexts) {
  const std::string shipped = std::string(KRT_SOURCE_DIR) + "/data/language.lng";
  EXPECT_EQ(BUILTIN_LANGUAGES(), (std::vector<std::string>{"English", "Español"}));
  ASSERT_GT(BUILTIN_MESSAGE_KEYS().size(), 500u);
  EXPECT_EQ(BUILTIN_MESSAGE_KEYS().front(), "1");
  for (const std::string& language : BUILTIN_LANGUAGES())
    for (const std::string& key : BUILTIN_MESSAGE_KEYS())
      ASSERT_EQ(BUILTIN_MESSAGE_OF(language, key), KEYFILE_VALUE(shipped, language, key).value()) << language << key;
  EXPECT_EQ(BUILTIN_LANGUAGE("español "), "Español");
  EXPECT_EQ(BUILTIN_LANGUAGE("Deutsch"), "");
}

// A message the language file lacks in the current language (absent, or
// blank as the language editor writes an untranslated text) is the text the
// program carries: that language's own for English and Español, the English
// one for any other language; the file's texts, the user's edits among
// them, stand wherever the file has them.
TEST(KeyFile, AMessageTheFileLacksIsTheProgramsOwn) {
  const std::string shipped = std::string(KRT_SOURCE_DIR) + "/data/language.lng";
  const auto carried = [&](const char* language, int n) {
    return KEYFILE_VALUE(shipped, language, std::to_string(n)).value();
  };
  TempDir dir;
  const std::string lng = dir.file("language.lng");
  write_file(lng,
             "[language]\nlanguage=English\n"
             "[English]\n1311=MY OWN ERROR HEADING\n1312=\n1313=   \n"
             "[Español]\n1311=MI ERROR\n"
             "[Deutsch]\n1311=FEHLER\n1312=\n");
  struct Case {
    const char* language;
    int n;
    std::string expected;
  };
  const Case cases[] = {
      {"English", 1311, "MY OWN ERROR HEADING"},
      {"English", 1305, carried("English", 1305)},  // absent
      {"English", 1312, carried("English", 1312)},  // blank
      {"English", 1313, carried("English", 1313)},  // blanks only
      {"english", 1305, carried("English", 1305)},
      {"Español", 1311, "MI ERROR"},
      {"Español", 1305, carried("Español", 1305)},
      {"Deutsch", 1311, "FEHLER"},
      {"Deutsch", 1305, carried("English", 1305)},  // a language the program does not carry
      {"Deutsch", 1312, carried("English", 1312)},
      {"Klingon", 1305, carried("English", 1305)},  // no section of the chosen language
      {"", 1305, carried("English", 1305)},         // the header names none
      {"English", 99999, ""},                       // a number the program does not know either
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.language) + " " + std::to_string(c.n));
    GLOBAL s;
    s.FILE_NAMES[LNG_FILE] = lng;
    s.LANGUAGE = c.language;
    EXPECT_EQ(MESSAGE(s, c.n), c.expected);
    EXPECT_EQ(MESSAGE(static_cast<const GLOBAL&>(s), c.n), c.expected);
    EXPECT_EQ(s.FILE_ERROR, 0);
  }
  EXPECT_NE(carried("English", 1305), "");
  EXPECT_NE(carried("English", 1305), carried("Español", 1305));

  // A language file that cannot be read gives "" as before, told on the
  // console: the engine's run ends at it with its own report.
  GLOBAL s;
  s.FILE_NAMES[LNG_FILE] = dir.file("gone.lng");
  s.LANGUAGE = "English";
  testing::internal::CaptureStdout();
  EXPECT_EQ(MESSAGE(s, 1305), "");
  testing::internal::GetCapturedStdout();
  EXPECT_EQ(s.FILE_ERROR, 1);
}

TEST(KeyFile, PipesAndDevicesAreNotKeyFiles) {
  // A language file that is a pipe or a device reads as an unreadable one, at
  // once (in a child, killed should it hang).
  TempDir dir;
  const std::string pipe = dir.file("language.lng");
  ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
  for (const std::string& name : {pipe, std::string("/dev/null")}) {
    const ChildResult r = run_in_child(
        [&] {
          GLOBAL s;
          s.FILE_NAMES[LNG_FILE] = name;
          s.LANGUAGE = "test";
          const bool none = MESSAGE(s, 1311).empty() && !KEYFILE_VALUE(name, "S", "K").has_value();
          return none && s.FILE_ERROR == 1 ? 0 : 1;
        },
        20);
    ASSERT_TRUE(r.exited) << name;
    EXPECT_EQ(r.status, 0) << name;
    EXPECT_EQ(r.out, " FILE ERROR: WHEN TRYING TO OPEN FILE: " + name + "\n") << name;
  }
}

TEST(KeyFile, WriterAddsReplacesAndCreates) {
  TempDir dir;
  const std::string f = dir.file("w.ini");
  // A new file: section and key are created.
  SAVEVALUE(f, "A", "K1", "v1");
  EXPECT_EQ(KEYFILE_VALUE(f, "A", "K1").value(), "v1");
  // Replace a key, add another, drop blank lines inside the section.
  write_file(f, "[A]\nK1=old\n\nK2=two\n[B]\nX=1\n");
  SAVEVALUE(f, "a", "k1", "new");
  SAVEVALUE(f, "A", "K3", "three");
  SAVEVALUE(f, "C", "Z", "z");
  EXPECT_EQ(read_file(f), "[A]\nk1=new\nK2=two\nK3=three\n\n\n[B]\nX=1\n[C]\n\nZ=z\n");
  for (auto [sec, key, val] : {std::tuple{"A", "K1", "new"}, {"A", "K2", "two"}, {"A", "K3", "three"},
                               {"B", "X", "1"}, {"C", "Z", "z"}})
    EXPECT_EQ(KEYFILE_VALUE(f, sec, key).value(), val);
  MAKESECTION(f, "b");  // exists already: nothing changes
  EXPECT_EQ(KEYFILE_VALUE(f, "B", "X").value(), "1");
}

TEST(Units, FreeUnitsSkipReservedAndConnectedNumbers) {
  std::ostringstream a, b, c;
  UnitGuard u1(GET_UNIT(), &a);
  EXPECT_EQ(u1.unit(), 1);
  {
    UnitGuard u2(GET_UNIT(), &b), u3(GET_UNIT(), &b), u4(GET_UNIT(), &b), u5(GET_UNIT(), &c);
    EXPECT_EQ(u5.unit(), 7);  // 5 and 6 are never handed out
    EXPECT_EQ(UNIT_STREAM(u5.unit()), &c);
  }
  EXPECT_EQ(GET_UNIT(), 2);  // released again
  EXPECT_FALSE(UNIT_CONNECTED(0));
}
