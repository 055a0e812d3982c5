/*
 * Checks the stores that settings pass through: the conversion of code page 1252, INI files, the
 * registry replacement and the path of the public folder. The INI tests write exact bytes to a
 * temporary file, read or change it through IniFile, and then look at the raw bytes or open the
 * file again. That second look matters, because a value read from the object that wrote it would
 * not prove that it reached the disk or kept its encoding.
 */
#include "lib/formats/Cp1252.h"
#include "lib/formats/IniFile.h"
#include "lib/ui/PublicFolder.h"
#include "lib/ui/RegistrySettings.h"
#include "tests/support/TestFiles.h"
#include "tests/support/TestMain.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

class TestSettingsFiles : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void cp1252RoundTripsEveryByte();
    void cp1252MapsTheHighPage();
    void iniKeepsCommentsUnknownKeysAndFindsAnyCase();
    void iniCp1252FileStaysCp1252();
    void iniUtf8FileStaysUtf8();
    void iniReadsTypedValues();
    void iniReportsUnwritableFile();
    void iniNamesKeysGivenTwice_data();
    void iniNamesKeysGivenTwice();
    void registryRoundTrip();
    void publicFolderFollowsEnvironment();

private:
    static QByteArray readAll(const QString& path);
};

QByteArray TestSettingsFiles::readAll(const QString& path)
{
    return testsupport::readFileBytes(path);
}

void TestSettingsFiles::cp1252RoundTripsEveryByte()
{
    // Covers all 256 values, including the five that code page 1252 leaves undefined, such as 81.
    // These must survive too, or rewriting a file would damage bytes nobody touched.
    QByteArray all;
    for (int b = 0; b < 256; ++b)
        all.append(char(b));
    bool ok = false;
    QCOMPARE(cp1252::fromUnicode(cp1252::toUnicode(all), &ok), all);
    QVERIFY(ok);
}

void TestSettingsFiles::cp1252MapsTheHighPage()
{
    QCOMPARE(cp1252::toUnicode("\x80\xe4\xdf\x9f"), QStringLiteral("€äßŸ"));
    // Starts as true, so the later check proves that the conversion cleared it.
    bool ok = true;
    // The check mark has no byte in this code page: it becomes "?" and the call reports the loss,
    // while the other characters are still converted.
    QCOMPARE(cp1252::fromUnicode(QStringLiteral("Ä€✓"), &ok), QByteArray("\xc4\x80?"));
    QVERIFY(!ok);
    QVERIFY(cp1252::isValidUtf8("Gr\xc3\xbc\xc3\x9f"));
    // The same word in code page 1252 is not valid UTF-8, as fc cannot start a sequence.
    QVERIFY(!cp1252::isValidUtf8("Gr\xfc\xdf"));
}

void TestSettingsFiles::iniKeepsCommentsUnknownKeysAndFindsAnyCase()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("QUORAN.ini"));
    QVERIFY(testsupport::writeFileBytes(
        path, "; Einstellungen der Suite\r\n[Options]\r\nServerType=SQLITE\r\n"
              "; von anderen Programmen\r\nFremdSchluessel=42\r\n[Path]\r\nUser=/x\r\n; Ende\r\n"));
    {
        IniFile ini(path);
        QVERIFY(ini.isValid());
        QCOMPARE(ini.ReadString(QStringLiteral("OPTIONS"), QStringLiteral("servertype")),
                 QStringLiteral("SQLITE"));
        QVERIFY(ini.ValueExists(QStringLiteral("options"), QStringLiteral("FREMDSCHLUESSEL")));
        // Section and key are found in any letter case, and the spelling already in the file
        // stays.
        QVERIFY(ini.WriteString(QStringLiteral("options"), QStringLiteral("SERVERTYPE"),
                                QStringLiteral("MYSQL")));
        QVERIFY(ini.WriteString(QStringLiteral("Options"), QStringLiteral("Neu"), QStringLiteral("1")));
    }
    const QByteArray bytes = readAll(path);
    QVERIFY2(bytes.contains("; Einstellungen der Suite\r\n"), bytes);
    QVERIFY2(bytes.contains("; von anderen Programmen\r\nFremdSchluessel=42\r\n"), bytes);
    QVERIFY2(bytes.contains("ServerType=MYSQL\r\n"), bytes); // written under the stored spelling
    QVERIFY(bytes.indexOf("[Options]") < bytes.indexOf("[Path]"));
    // Rewriting leaves an empty line before the closing comment; the input has none.
    QVERIFY2(bytes.endsWith("User=/x\r\n\r\n; Ende\r\n"), bytes);

    IniFile again(path);
    // Lists the names in file order and in their stored spelling, with the new key at the end of
    // its section and not at the end of the file.
    QCOMPARE(again.ReadSection(QStringLiteral("Options")),
             QStringList({"ServerType", "FremdSchluessel", "Neu"}));
    QCOMPARE(again.ReadSectionValues(QStringLiteral("Path")), QStringList{QStringLiteral("User=/x")});
    QVERIFY(again.DeleteKey(QStringLiteral("OPTIONS"), QStringLiteral("neu")));
    QVERIFY(again.EraseSection(QStringLiteral("path")));
    // Opened while the other object still exists, so deletions must reach the file at once and not
    // when that object is destroyed.
    IniFile third(path);
    QVERIFY(!third.SectionExists(QStringLiteral("Path")));
    QVERIFY(!third.ValueExists(QStringLiteral("Options"), QStringLiteral("Neu")));
    QVERIFY(third.SectionExists(QStringLiteral("Options")));
}

void TestSettingsFiles::iniCp1252FileStaysCp1252()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("user.JUP"));
    // The bytes fc and f6 are not valid UTF-8 here, which marks the file as code page 1252. The
    // lines end in a bare line feed.
    QVERIFY(testsupport::writeFileBytes(path, "[Firma]\nName=M\xfcller & S\xf6hne\n"));
    {
        IniFile ini(path);
        QCOMPARE(ini.encoding(), IniFile::Encoding::Cp1252);
        QCOMPARE(ini.ReadString(QStringLiteral("Firma"), QStringLiteral("Name")),
                 QStringLiteral("Müller & Söhne"));
        QVERIFY(ini.WriteString(QStringLiteral("Firma"), QStringLiteral("Ort"), QStringLiteral("Köln €")));
    }
    const QByteArray bytes = readAll(path);
    QVERIFY2(bytes.contains("Name=M\xfcller & S\xf6hne\n"), bytes);
    // The new value is stored in the file's encoding, with "ö" as f6 and "€" as 80.
    QVERIFY2(bytes.contains("Ort=K\xf6ln \x80\n"), bytes);
    // The line ending is kept as well, also for the added line.
    QVERIFY(!bytes.contains('\r'));
}

void TestSettingsFiles::iniUtf8FileStaysUtf8()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("a.ini"));
    // The literal is split because a hex escape takes in all hex digits that follow: joined, \x9f
    // and "e" would be read as one escape.
    QVERIFY(testsupport::writeFileBytes(path, "[A]\r\nX=Gr\xc3\xbc\xc3\x9f"
                                              "e\r\n"));
    {
        IniFile ini(path);
        QCOMPARE(ini.encoding(), IniFile::Encoding::Utf8);
        QCOMPARE(ini.ReadString(QStringLiteral("a"), QStringLiteral("x")), QStringLiteral("Grüße"));
        QVERIFY(ini.WriteString(QStringLiteral("A"), QStringLiteral("Y"), QStringLiteral("ä")));
    }
    QVERIFY(readAll(path).contains("Y=\xc3\xa4\r\n"));
}

void TestSettingsFiles::iniReadsTypedValues()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("t.ini"));
    QVERIFY(testsupport::writeFileBytes(path, "[S]\nA=12\nB=$1F\nC=abc\nD=0\nE=\n"));
    IniFile ini(path);
    QCOMPARE(ini.ReadInteger("S", "A", -1), 12);
    // A leading $ marks a hexadecimal number: 1F is 31.
    QCOMPARE(ini.ReadInteger("S", "B", -1), 31);
    // A value that is no number gives the default, just as a missing key does.
    QCOMPARE(ini.ReadInteger("S", "C", -1), -1);
    QCOMPARE(ini.ReadInteger("S", "missing", 7), 7);
    // Any number other than 0 counts as true, here 12.
    QCOMPARE(ini.ReadBool("S", "A", false), true);
    QCOMPARE(ini.ReadBool("S", "D", true), false);
    // A key with an empty value exists, so the empty text is returned and not the default.
    QCOMPARE(ini.ReadString("S", "E", "def"), QString());
    QCOMPARE(ini.ReadString("S", "missing", "def"), QStringLiteral("def"));
    QVERIFY(ini.WriteBool("S", "F", true));
    // A second object reads the file while the first is still open, which shows that the write was
    // immediate.
    QCOMPARE(IniFile(path).ReadString("S", "F"), QStringLiteral("1"));
}

void TestSettingsFiles::iniNamesKeysGivenTwice_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QStringList>("twice"); // in section [Fields]
    QTest::newRow("none") << QByteArray("[Fields]\r\nValue4=2\r\nRight4=a\r\n") << QStringList{};
    QTest::newRow("a key twice") << QByteArray("[Fields]\r\nValue4=2\r\nRight4=a\r\nValue4=5\r\n")
                                 << QStringList{"Value4"};
    // Letter case and the spaces around a key do not matter. A key given three times is named
    // once, in its first spelling.
    QTest::newRow("other letter case, three times")
        << QByteArray("[fields]\nCount=1\nCOUNT=2\n count = 3\n") << QStringList{"Count"};
    QTest::newRow("the same key in another section")
        << QByteArray("[Fields]\nCount=1\n[Other]\nCount=2\n") << QStringList{};
    // Both parts of a repeated section count as one, so a key that stands once in each is given
    // twice.
    QTest::newRow("the section given twice")
        << QByteArray("[Fields]\nCount=1\n[Other]\nX=1\n[Fields]\nCount=2\n") << QStringList{"Count"};
    // Lines starting with ; or # are not keys, which leaves a single Count.
    QTest::newRow("comments") << QByteArray("[Fields]\n;Count=1\nCount=2\n# Count=3\n") << QStringList{};
}

// Reads keep one value of a key given twice; the file can say which keys those are.
void TestSettingsFiles::iniNamesKeysGivenTwice()
{
    QFETCH(QByteArray, content);
    QFETCH(QStringList, twice);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("t.jzr"));
    QVERIFY(testsupport::writeFileBytes(path, content));
    QCOMPARE(IniFile(path).KeysGivenTwice(QStringLiteral("Fields")), twice);
}

void TestSettingsFiles::iniReportsUnwritableFile()
{
    QTemporaryDir dir;
    // The folder "fehlt" does not exist. Opening the object is no error; the failure shows when
    // writing.
    IniFile ini(dir.filePath(QStringLiteral("fehlt/x.ini")));
    QVERIFY(!ini.WriteString("A", "B", "C"));
    QVERIFY(ini.lastError().contains(QStringLiteral("x.ini")));
}

void TestSettingsFiles::registryRoundTrip()
{
    {
        // The path is given with a leading backslash, and keyPath() returns it in the form of the
        // constant.
        RegistrySettings key(QStringLiteral("\\Software\\Jyvanto\\Quoran\\CommonSettings"));
        QCOMPARE(key.keyPath(), QString::fromLatin1(RegistrySettings::kCommonSettingsKey));
        QVERIFY(key.WriteString(QStringLiteral("Style"), QStringLiteral("Fusion")));
        QVERIFY(key.WriteInteger(QStringLiteral("Zahl"), 5));
        QVERIFY(key.WriteBool(QStringLiteral("Flag"), true));
    }
    // A new object after the first is gone, so the values must come from the stored file.
    RegistrySettings key(QString::fromLatin1(RegistrySettings::kCommonSettingsKey));
    QVERIFY(key.KeyExists());
    QCOMPARE(key.ReadString(QStringLiteral("Style")), QStringLiteral("Fusion"));
    QCOMPARE(key.ReadInteger(QStringLiteral("Zahl")), 5);
    QCOMPARE(key.ReadBool(QStringLiteral("Flag")), true);
    // "Fusion" is no number, so the default comes back.
    QCOMPARE(key.ReadInteger(QStringLiteral("Style"), -3), -3);
    QVERIFY(RegistrySettings::filePath().startsWith(qEnvironmentVariable("XDG_CONFIG_HOME")));

    RegistrySettings other(QString::fromLatin1(RegistrySettings::kUserSettingsKey));
    // The two keys are kept apart: a value written to one is not visible in the other.
    QVERIFY(!other.ValueExists(QStringLiteral("Style")));
    QVERIFY(key.DeleteValue(QStringLiteral("Style")));
    QVERIFY(!key.ValueExists(QStringLiteral("Style")));
    QVERIFY(key.DeleteKey());
    // Asks through a fresh object, so the key must be gone from the store itself.
    QVERIFY(!RegistrySettings(QString::fromLatin1(RegistrySettings::kCommonSettingsKey)).KeyExists());
}

void TestSettingsFiles::publicFolderFollowsEnvironment()
{
    // Environment variables belong to the whole process, so the value is kept here and put back at
    // the end.
    const QByteArray saved = qgetenv("QUORAN_PUBLIC_DIR");
    qputenv("QUORAN_PUBLIC_DIR", "/srv/quoran/public/");
    // The trailing slash is dropped.
    QCOMPARE(publicFolderPath(), QStringLiteral("/srv/quoran/public"));
    qunsetenv("QUORAN_PUBLIC_DIR");
    // Without the variable the folder is the one XDG_DATA_HOME names, in its cleaned form.
    QCOMPARE(publicFolderPath(), QDir::cleanPath(qEnvironmentVariable("XDG_DATA_HOME")));
    qputenv("QUORAN_PUBLIC_DIR", saved);
}

QNADMIN_TEST_MAIN(TestSettingsFiles)
#include "tst_settingsfiles.moc"
