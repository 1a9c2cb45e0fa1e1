// Every window and command that the program's code opens by name (core's window
// and command registries, the rows of the main window's command catalogue) is
// registered by the program's registration as the entry runs it, or stands on
// the one list of names declared not built yet, with the subsystem and function
// that will bring it. The list shrinks as the functions arrive: a name on it that
// is registered meanwhile fails as well.
#include "app/ProgrammRegistrierung.h"
#include "core/CommandRegistry.h"
#include "core/WindowRegistry.h"
#include "shell/CommandCatalogue.h"
#include "shell/tests/MainFixture.h"
#include "shell/ui/TMain.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <cstring>
#include <gtest/gtest.h>
#include <iostream>

namespace domv::test {

namespace {

enum class Art { Fenster, Befehl };

QString artText(Art a)
{
    return a == Art::Fenster ? QStringLiteral("Fenster") : QStringLiteral("Befehl");
}

// A name the code opens, and where.
struct Aufruf {
    Art art;
    QString name;
    QString ort;
};

// A window or command opened by name that no subsystem builds yet: the
// subsystem that will build it and the function the user misses meanwhile.
struct NichtGebaut {
    const char* name;
    Art art;
    const char* teil;
    const char* funktion;
};

// clang-format off
const std::vector<NichtGebaut> kNichtGebaut = {
//  name                                art           subsystem          function
    {"ShowOutlookCalendar",             Art::Fenster, "crm",             "Outlook-Kalender"},
    {"ShowOutlookCalendar",             Art::Befehl,  "crm",             "Outlook-Kalender"},
};
// clang-format on

// Names a window registers for as long as it is open (only its own companions
// open them meanwhile), with that window.
struct SolangeOffen {
    const char* name;
    Art art;
    const char* fenster;
};
const std::vector<SolangeOffen> kSolangeOffen = {
    {"OnlineLernen", Art::Fenster, "TOnlineBDlg"},
};

// The calls that open by name, the registry each reaches, and helpers that hand
// their first argument on to one of them.
struct Muster {
    QRegularExpression ausdruck;
    Art art;
};
const std::vector<Muster>& muster()
{
    static const std::vector<Muster> m = {
        {QRegularExpression(QStringLiteral("WindowRegistry::instance\\(\\)\\s*\\.\\s*open\\s*\\(")), Art::Fenster},
        {QRegularExpression(QStringLiteral("CommandRegistry::instance\\(\\)\\s*\\.\\s*run\\s*\\(")), Art::Befehl},
        {QRegularExpression(QStringLiteral("\\bregistry(?:\\(\\))?\\s*\\.\\s*run\\s*\\(")), Art::Befehl},
        // the settlements page's steps (shell) and the overview page's commands (master data)
        {QRegularExpression(QStringLiteral("\\bfensterOeffnen\\s*\\(")), Art::Befehl},
        {QRegularExpression(QStringLiteral("(?<!::)\\bbefehl\\s*\\(\\s*QStringLiteral")), Art::Befehl},
    };
    return m;
}

// The text of the first argument of the call whose "(" ends at position i.
QString ersterArgument(const QString& text, qsizetype i)
{
    int tiefe = 0;
    bool inText = false;
    const qsizetype start = i;
    for (; i < text.size(); ++i) {
        const QChar c = text[i];
        if (inText) {
            if (c == u'\\')
                ++i;
            else if (c == u'"')
                inText = false;
            continue;
        }
        if (c == u'"')
            inText = true;
        else if (c == u'(')
            ++tiefe;
        else if (c == u')') {
            if (tiefe == 0)
                break;
            --tiefe;
        } else if (c == u',' && tiefe == 0)
            break;
    }
    return text.mid(start, i - start).trimmed();
}

// The names in an argument: its string literals, or the literal a constant of
// the same file was given ("const QString kUschlu = QStringLiteral(...)").
QStringList namenDesArguments(const QString& argument, const QString& datei)
{
    static const QRegularExpression literal(QStringLiteral("\"((?:[^\"\\\\]|\\\\.)*)\""));
    QStringList namen;
    for (auto it = literal.globalMatch(argument); it.hasNext();)
        namen << it.next().captured(1);
    static const QRegularExpression bezeichner(QStringLiteral("^\\w+$"));
    if (namen.isEmpty() && bezeichner.match(argument).hasMatch()) {
        const QRegularExpression zuweisung(QStringLiteral("\\b") + argument
                                           + QStringLiteral("\\s*=\\s*QStringLiteral\\(\\s*\"([^\"]+)\"\\s*\\)"));
        for (auto it = zuweisung.globalMatch(datei); it.hasNext();)
            namen << it.next().captured(1);
    }
    return namen;
}

struct Fundstellen {
    std::vector<Aufruf> aufrufe;
    QStringList offen; // calls whose name is computed at run time
};

// Every name the sources below root open, outside tests and benchmarks.
Fundstellen aufrufeImQuelltext(const QString& root)
{
    Fundstellen f;
    const QDir wurzel(root);
    static const QStringList ausgenommen = {QStringLiteral("build"), QStringLiteral("bench"), QStringLiteral("testdata"),
                                            QStringLiteral("docs"), QStringLiteral("cmake"), QStringLiteral("scripts")};
    for (const QString& oben : wurzel.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        if (ausgenommen.contains(oben) || oben.startsWith(u'.') || oben.startsWith(QStringLiteral("build")))
            continue;
        QDirIterator it(wurzel.filePath(oben), {QStringLiteral("*.h"), QStringLiteral("*.cpp")}, QDir::Files,
                        QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString pfad = it.next();
            const QString relativ = wurzel.relativeFilePath(pfad);
            if (relativ.contains(QStringLiteral("/tests/")) || relativ.contains(QStringLiteral("/testing/")))
                continue;
            QFile datei(pfad);
            if (!datei.open(QIODevice::ReadOnly))
                continue;
            const QString text = QString::fromUtf8(datei.readAll());
            for (const Muster& m : muster()) {
                for (auto treffer = m.ausdruck.globalMatch(text); treffer.hasNext();) {
                    const QRegularExpressionMatch t = treffer.next();
                    // the declaration or definition of a helper is no call
                    const qsizetype zeilenAnfang = text.lastIndexOf(u'\n', t.capturedStart()) + 1;
                    const QString davor = text.mid(zeilenAnfang, t.capturedStart() - zeilenAnfang);
                    const QString vorne = davor.trimmed();
                    if (vorne.endsWith(QStringLiteral("void")) || vorne.endsWith(QStringLiteral("bool")))
                        continue;
                    const qsizetype argAnfang = text.lastIndexOf(u'(', t.capturedEnd() - 1) + 1;
                    const QString argument = ersterArgument(text, argAnfang);
                    const QString ort = relativ + u':' + QString::number(text.left(t.capturedStart()).count(u'\n') + 1);
                    const QStringList namen = namenDesArguments(argument, text);
                    if (namen.isEmpty())
                        f.offen << ort + QStringLiteral(" (") + argument + u')';
                    for (const QString& n : namen)
                        f.aufrufe.push_back({m.art, n, ort});
                }
            }
        }
    }
    return f;
}

// The names of the calls that are neither registered nor declared, and the
// declared ones that are registered by now.
QStringList pruefen(const std::vector<Aufruf>& aufrufe, const std::function<bool(Art, const QString&)>& registriert,
                    const std::vector<NichtGebaut>& nichtGebaut)
{
    QStringList fehler;
    const auto erklaert = [&](const Aufruf& a) {
        for (const NichtGebaut& n : nichtGebaut)
            if (n.art == a.art && a.name == QLatin1String(n.name))
                return true;
        return false;
    };
    for (const Aufruf& a : aufrufe) {
        if (registriert(a.art, a.name) || erklaert(a))
            continue;
        const QString zeile = artText(a.art) + u' ' + a.name + QStringLiteral(" (") + a.ort + u')';
        if (!fehler.contains(zeile))
            fehler << zeile;
    }
    for (const NichtGebaut& n : nichtGebaut)
        if (registriert(n.art, QLatin1String(n.name)))
            fehler << artText(n.art) + u' ' + QLatin1String(n.name) + QStringLiteral(" ist registriert: von der Liste der nicht gebauten nehmen");
    return fehler;
}

bool imRegister(Art art, const QString& name)
{
    for (const SolangeOffen& o : kSolangeOffen)
        if (o.art == art && name == QLatin1String(o.name))
            return true;
    return art == Art::Fenster ? WindowRegistry::instance().has(name) : CommandRegistry::instance().has(name);
}

void schreiben(const QString& pfad, const QString& text)
{
    QDir().mkpath(QFileInfo(pfad).path());
    QFile f(pfad);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(text.toUtf8());
}

}

// A small tree: a registered window, a declared one, one of a constant, and one
// that nobody registers or declares, which alone fails.
TEST(Fensterregistrierung, ANameOpenedButNeitherRegisteredNorDeclaredFails)
{
    QTemporaryDir dir;
    schreiben(dir.filePath(QStringLiteral("masterdata/ui/A.cpp")),
              QStringLiteral("void a() {\n"
                             "    WindowRegistry::instance().open(QStringLiteral(\"TDa\"), f, QStringLiteral(\"Da, mit Komma\"));\n"
                             "    WindowRegistry::instance().open(flag ? QStringLiteral(\"TErklaert\") : QStringLiteral(\"TFehlt\"), f, c);\n"
                             "}\n"));
    schreiben(dir.filePath(QStringLiteral("shell/ui/B.cpp")),
              QStringLiteral("const QString kBefehl = QStringLiteral(\"BefehlOhneHandler\");\n"
                             "void b() { CommandRegistry::instance().run(kBefehl, QStringLiteral(\"B\")); registry().run(id, c); }\n"));
    schreiben(dir.filePath(QStringLiteral("shell/tests/C.cpp")),
              QStringLiteral("void c() { WindowRegistry::instance().open(QStringLiteral(\"TNurImTest\"), f, c); }\n"));
    const Fundstellen f = aufrufeImQuelltext(dir.path());
    EXPECT_EQ(f.aufrufe.size(), 4u);
    EXPECT_EQ(f.offen.size(), 1);
    const std::vector<NichtGebaut> erklaert = {{"TErklaert", Art::Fenster, "masterdata", "Erklärt"}};
    const auto registriert = [](Art art, const QString& name) { return art == Art::Fenster && name == QLatin1String("TDa"); };
    const QStringList fehler = pruefen(f.aufrufe, registriert, erklaert);
    EXPECT_EQ(fehler, (QStringList{QStringLiteral("Fenster TFehlt (masterdata/ui/A.cpp:3)"),
                                   QStringLiteral("Befehl BefehlOhneHandler (shell/ui/B.cpp:2)")}));
    // a declared name that arrived must leave the list
    const QStringList zuViel = pruefen({}, [](Art, const QString&) { return true; }, erklaert);
    ASSERT_EQ(zuViel.size(), 1);
    EXPECT_TRUE(zuViel[0].startsWith(QStringLiteral("Fenster TErklaert ist registriert")));
}

class Programmregistrierung : public MainFixture {};

// The tree as it is: after the program's registration every name the code opens
// is registered or declared not built.
TEST_F(Programmregistrierung, EveryNameTheCodeOpensIsRegisteredOrDeclaredNotBuilt)
{
    auto haupt = std::make_unique<TMain>();
    ProgrammRegistrierung(haupt.get());

    Fundstellen f = aufrufeImQuelltext(sourceDir());
    ASSERT_GT(f.aufrufe.size(), 50u);
    // The catalogue's windows: a command the main window runs in the registry.
    for (const Befehl& b : CommandCatalogue::befehle())
        if (b.ablauf == Ablauf::Fenster)
            f.aufrufe.push_back({Art::Befehl, CommandCatalogue::fenster(b), QStringLiteral("shell/CommandCatalogue.cpp")});

    QString tabelle;
    for (const NichtGebaut& n : kNichtGebaut)
        tabelle += QStringLiteral("%1 %2 %3 %4\n").arg(artText(n.art), -8).arg(QLatin1String(n.name), -40).arg(QLatin1String(n.teil), -16).arg(
            QString::fromUtf8(n.funktion));
    std::cout << "nicht gebaut:\n" << tabelle.toStdString() << "zur Laufzeit bestimmt (nicht geprüft):\n"
              << f.offen.join(u'\n').toStdString() << std::endl;

    const QStringList fehler = pruefen(f.aufrufe, imRegister, kNichtGebaut);
    EXPECT_TRUE(fehler.isEmpty()) << fehler.join(u'\n').toStdString();

    // Every declared name names a folder of the program and what is missing.
    for (const NichtGebaut& n : kNichtGebaut) {
        EXPECT_TRUE(QFileInfo(sourceDir() + u'/' + QLatin1String(n.teil)).isDir()) << n.name;
        EXPECT_GT(std::strlen(n.funktion), 0u) << n.name;
    }
    haupt.reset();
}

}
