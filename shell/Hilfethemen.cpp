/*
 * Reads the help index from the program's resources and answers questions about topics by their
 * context number. The index is parsed on first use and kept for the rest of the run; titles, pages
 * and the keyword list are all derived from that one list. Missing pages or topics never leave the
 * reader with nothing, since a substitute page is built for them.
 */
#include "shell/Hilfethemen.h"

#include <QFile>
#include <QMap>
#include <QLoggingCategory>

Q_LOGGING_CATEGORY(lcHilfe, "domv.hilfe")

static void initHilfeResources()
{
    // The macro may not be used inside a namespace, which is why this function stands outside
    // domv. It registers the resources when they are linked from a static library.
    Q_INIT_RESOURCE(Hilfe);
}

namespace domv {

namespace {

QList<Hilfethema> indexLesen()
{
    initHilfeResources();
    QList<Hilfethema> themen;
    QFile f(QStringLiteral(":/hilfe/index.txt"));
    if (!f.open(QIODevice::ReadOnly)) {
        qCWarning(lcHilfe) << "the help index is missing from the resources";
        return themen;
    }
    // context | title | page | keyword; keyword; ...
    const QStringList zeilen = QString::fromUtf8(f.readAll()).split(u'\n');
    for (const QString& roh : zeilen) {
        const QString zeile = roh.trimmed();
        if (zeile.isEmpty() || zeile.startsWith(u'#'))
            continue;
        // value() gives an empty string for a missing field, so number and title are enough: "341
        // | Titel" becomes a topic without page or keywords.
        const QStringList teile = zeile.split(u'|');
        bool ok = false;
        Hilfethema t;
        t.kontext = teile.value(0).trimmed().toInt(&ok);
        if (!ok || teile.size() < 2) {
            qCWarning(lcHilfe).noquote() << "help index line ignored:" << zeile;
            continue;
        }
        t.titel = teile.value(1).trimmed();
        t.datei = teile.value(2).trimmed();
        for (const QString& w : teile.value(3).split(u';', Qt::SkipEmptyParts))
            if (!w.trimmed().isEmpty())
                t.schluesselwoerter << w.trimmed();
        themen << t;
    }
    return themen;
}

QString escaped(const QString& s)
{
    return s.toHtmlEscaped();
}

} // namespace

const QList<Hilfethema>& Hilfethemen::alle()
{
    // Initialised once, even with several threads. An index that could not be read therefore stays
    // empty until the program is restarted.
    static const QList<Hilfethema> themen = indexLesen();
    return themen;
}

std::optional<Hilfethema> Hilfethemen::thema(int kontext)
{
    // If a number occurs twice in the index, the first entry wins.
    for (const Hilfethema& t : alle())
        if (t.kontext == kontext)
            return t;
    return std::nullopt;
}

QString Hilfethemen::titel(int kontext)
{
    const auto t = thema(kontext);
    return t && !t->titel.isEmpty() ? t->titel : QStringLiteral("Kontext %1").arg(kontext);
}

QString Hilfethemen::seite(int kontext)
{
    const auto t = thema(kontext);
    if (t && !t->datei.isEmpty()) {
        QFile f(QStringLiteral(":/hilfe/") + t->datei);
        if (f.open(QIODevice::ReadOnly))
            return QString::fromUtf8(f.readAll());
        qCWarning(lcHilfe).noquote() << "help page" << t->datei << "of context" << kontext << "is missing";
    }
    // Serves unknown contexts, topics without a page and pages that cannot be opened. The title is
    // escaped because it is set into HTML, and the link becomes "hilfe:2", which kontextAusLink()
    // reads back as the contents page.
    return QStringLiteral("<html><head><title>%1</title></head><body><h1>%1</h1>"
                          "<p>Zu diesem Thema ist noch kein Hilfetext vorhanden.</p>"
                          "<p><a href=\"hilfe:%2\">Zum Inhalt der Hilfe</a></p></body></html>")
        .arg(escaped(titel(kontext)))
        .arg(kInhalt);
}

QList<std::pair<QString, int>> Hilfethemen::schluesselwoerter()
{
    QMap<QString, std::pair<QString, int>> sortiert;
    auto add = [&sortiert](const QString& wort, int kontext) {
        QString key = wort.toCaseFolded();
        // Runs after case folding, so only small umlauts need replacing: "Ärger" sorts as "arger".
        key.replace(u'ä', u'a').replace(u'ö', u'o').replace(u'ü', u'u').replace(QStringLiteral("ß"), QStringLiteral("ss"));
        key += u'\x01' + wort; // the same word in other spellings stays apart, in a fixed order
        // A word spelled exactly alike in two topics appears once, with the context that came
        // first in the index.
        if (!sortiert.contains(key))
            sortiert.insert(key, {wort, kontext});
    };
    for (const Hilfethema& t : alle()) {
        add(t.titel, t.kontext);
        for (const QString& w : t.schluesselwoerter)
            add(w, t.kontext);
    }
    return sortiert.values();
}

int Hilfethemen::kontextAusLink(const QString& link)
{
    if (!link.startsWith(QLatin1String("hilfe:"), Qt::CaseInsensitive))
        return 0;
    bool ok = false;
    const int n = link.mid(6).toInt(&ok);
    // "hilfe:341" gives 341; "hilfe:abc", "hilfe:0" and "hilfe:-3" all give 0.
    return ok && n > 0 ? n : 0;
}

}
