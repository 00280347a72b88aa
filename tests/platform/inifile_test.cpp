#include "platform/inifile.h"

#include "tests/support/filebytes.h"

#include <gtest/gtest.h>

#include <QSettings>
#include <QTemporaryDir>

namespace {

// The values QSettings itself reads from `bytes`: the reference the
// store's own reader is held to.
QMap<QString, QVariant> valuesQSettingsReads(const QByteArray& bytes)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("reference.ini"));
    writeBytes(path, bytes);
    const QSettings settings(path, QSettings::IniFormat);
    QMap<QString, QVariant> values;
    for (const QString& key : settings.allKeys()) {
        const QVariant value = settings.value(key);
        const bool list = value.typeId() == QMetaType::QVariantList
                          || value.typeId() == QMetaType::QStringList;
        values[key] = list ? QVariant(value.toStringList()) : QVariant(value.toString());
    }
    return values;
}

}  // namespace

// Hand-written and damaged texts of every kind the file format knows, each
// read as QSettings reads it: blanks, comments, quotes, escapes, lists,
// continued lines, the names of sections and values with their escapes,
// lines without "=", a byte-order mark and every kind of line end.
TEST(IniFile, ReadsEveryTextAsQSettingsDoes)
{
    const char* const texts[] = {
        "[Settings]\nRun_Maximized=True\nOutlierCheck = False \n",
        "[Settings]\r\nA=1\r\nB=2\r\n",
        "[Settings]\rA=1\rB=2",
        "\xef\xbb\xbf[Settings]\nA=with a mark\n",
        "[Settings]\n; a comment\nA=1 ; after a value\n  B  =  spaced  out  \n",
        "[Settings]\nnames=Size,Shape\nspaced=a , b ,c\nempty=,\n",
        "[Settings]\nq=\"a, b\"\nmixed=\"x\" y , \"z\"\nhalf=\"open, still\n",
        "[Settings]\ne=\\a\\b\\f\\n\\r\\t\\v\\\"\\?\\'\\\\\\q\nhex=\\x41\\x4a2\\x\\x\noct=\\101\\0end\n",
        "[Settings]\ncont=first\\\nsecond\nend=\\",
        "[Settings]\nat=@@twice\ninv=@Invalid()\nbytes=@ByteArray(abc)\nstring=@String(s)\n",
        "[Settings]\nutf=\xc3\x84rger \xe4\xb8\xad\nbad=\xff\xfe\n",
        "[Se%74tings]\nna%6De=1\nslash\\name=2\nlong%U00C4=3\nbroken%=4\nbroken%G1=5\n",
        "[General]\ntop=1\n[%General]\ninside=2\n[unclosed\nx=3\n[  spaced  ]\ny=4\n",
        "no section=1\n[Settings]\nA=1\nA=2\na=3\n",
        "[Settings]\njust a line\nA==two\n\"q=\"=quoted name\n",
        "[Settings]\nA=x;y\nB=\"x;y\"\nC=  \"  kept  \"  \n",
        "",
        "=\n[\n]\n;\n\\\n\"",
    };
    for (const char* text : texts) {
        SCOPED_TRACE(text);
        EXPECT_EQ(IniFileValues(text), valuesQSettingsReads(text));
    }
}

// Whatever the store writes reads back the same through its own reader.
TEST(IniFile, ReadsBackEveryTextItWrites)
{
    QMap<QString, QVariant> values;
    const QString texts[] = {
        QStringLiteral("a1,a2,a3"),
        QStringLiteral("  blanks around  "),
        QStringLiteral("@@twice"),
        QStringLiteral("line\r\nbreak\ttab\x01\x7f end"),
        QString(QChar(0)) + QChar(0xFEFF) + QStringLiteral("a mark after an escape"),
    };
    for (int i = 0; i < int(std::size(texts)); ++i)
        values[QStringLiteral("Settings/Value%1").arg(i)] = texts[i];
    values[QStringLiteral("Settings/a slash/inside")] = QStringLiteral("1");
    values[QStringLiteral("Other/list")] = QStringList{QStringLiteral("1"), QStringLiteral("@2")};
    values[QStringLiteral("no section")] = QStringLiteral("2");
    EXPECT_EQ(IniFileValues(IniFileBytes(values)), values);
}
