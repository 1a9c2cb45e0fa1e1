#include "correspondence/Grundvorlagen.h"
#include "correspondence/Serienfelder.h"
#include "correspondence/TxDokument.h"
#include "correspondence/TxRoutinen.h"
#include "core/db/Database.h"

#include <QRegularExpression>
#include <QTextBlockFormat>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextDocument>
#include <stdexcept>

namespace domv::Grundvorlagen {

namespace {

using A = Absatz;

QList<Absatz> kopf(QChar seite)
{
    const QString p = QString(seite) + u'-';
    return {{A::Klein, QStringLiteral("«Verw-Name» · «Verw-Straße» · «Verw-PLZ_Ort»")},
            {A::Text, {}},
            {A::Text, QStringLiteral("«%1Anrede1»").arg(p)},
            {A::Text, QStringLiteral("«%1Vorname1» «%1Name1»").arg(p)},
            {A::Text, QStringLiteral("«%1Strasse»").arg(p)},
            {A::Text, QStringLiteral("«%1PLZ-Ort»").arg(p)},
            {A::Text, {}},
            {A::Rechts, QStringLiteral("«Systemdatum»")},
            {A::Text, {}}};
}

QList<Absatz> gruss()
{
    return {{A::Text, {}}, {A::Text, QStringLiteral("Mit freundlichen Grüßen")}, {A::Text, {}}, {A::Text, QStringLiteral("«Verw-Name»")}};
}

// The dunning letter of one side: the introduction and the closing are the
// settings' texts of the recipient's dunning level.
Vorlage mahnung(bool eigentuemer)
{
    const QChar s = eigentuemer ? u'E' : u'B';
    Vorlage v;
    v.bezeichnung = eigentuemer ? QStringLiteral("Mahnung Eigentümer (alle Mahnstufen)") : QStringLiteral("Mahnung Bewohner (alle Mahnstufen)");
    v.zusatz = eigentuemer ? QStringLiteral("Eigentümer") : QStringLiteral("Bewohner");
    v.eigentuemer = eigentuemer;
    v.absaetze = kopf(s);
    v.absaetze << A{A::Fett, (eigentuemer ? QStringLiteral("Mahnung zum Hausgeldkonto ") : QStringLiteral("Mahnung zum Mietkonto "))
                                 + QStringLiteral("«Whg-Bez», «H-Strasse», «H-PLZ_Ort»")}
               << A{A::Text, {}} << A{A::Text, QStringLiteral("«%1-Brief_Anrede1»").arg(s)} << A{A::Text, {}}
               << A{A::Text, QStringLiteral("«Mahntext_Einleitung»")} << A{A::Text, {}}
               << A{A::Text, QStringLiteral("Offen sind die folgenden Beträge:")} << A{A::Fest, QStringLiteral("«%1-Mahnliste»").arg(s)}
               << A{A::Text, {}} << A{A::Text, QStringLiteral("Rückstand: «%1-Saldo»").arg(s)}
               << A{A::Text, QStringLiteral("Mahngebühr: «Mahngebühr»")}
               << A{A::Fett, QStringLiteral("Zu zahlen: «%1-Saldo+Mahng.»").arg(s)} << A{A::Text, {}}
               << A{A::Text, QStringLiteral("Bitte überweisen Sie den Betrag bis zum «Ziel_Datum» auf das Konto IBAN «H-IBAN_(1)», "
                                            "BIC «H-BIC_(1)» bei der «H-Bank_(1)», Kontoinhaber «H-Kto_Inhaber_(1)».")}
               << A{A::Text, {}} << A{A::Text, QStringLiteral("«Mahntext_Abschl»")};
    v.absaetze << gruss();
    return v;
}

Vorlage indexmiete()
{
    Vorlage v;
    v.bezeichnung = QStringLiteral("Indexmieterhöhung");
    v.zusatz = QStringLiteral("Bewohner");
    v.absaetze = kopf(u'B');
    v.absaetze << A{A::Fett, QStringLiteral("Anpassung Ihrer Miete nach der vereinbarten Indexmiete")}
               << A{A::Text, QStringLiteral("Mietverhältnis «Whg-Bez», «H-Strasse», «H-PLZ_Ort»")} << A{A::Text, {}}
               << A{A::Text, QStringLiteral("«B-Brief_Anrede1»")} << A{A::Text, {}}
               << A{A::Text, QStringLiteral("nach Ihrem Mietvertrag folgt die Miete dem Verbraucherpreisindex für Deutschland, den das "
                                            "Statistische Bundesamt ermittelt. Seit der letzten Anpassung («B-VPI_Datum_Alt») ist der "
                                            "Index bis «B-VPI_Datum» auf «B-VPI_Index» Punkte gestiegen, das sind «B-Erh_Prozent» mehr.")}
               << A{A::Text, {}}
               << A{A::Text, QStringLiteral("Nach § 557b BGB ändert sich Ihre Miete damit ab dem «B-Erh_Datum»:")}
               << A{A::Text, QStringLiteral("bisherige Miete: «B-VZ1_Alt»")} << A{A::Fett, QStringLiteral("neue Miete: «B-VZ1»")}
               << A{A::Text, {}} << A{A::Fest, QStringLiteral("«B-VPI_Berechnung»")} << A{A::Text, {}}
               << A{A::Text, QStringLiteral("Die übrigen Vorauszahlungen bleiben, wie sie sind. Bitte zahlen Sie ab dem «B-Erh_Datum» die "
                                            "neue Miete.")};
    v.absaetze << gruss();
    return v;
}

// The number of a field by its name; of two fields with the name, the owners'
// (the later position) when asked for.
int feldnummer(const QString& name, bool eigentuemer)
{
    int gefunden = 0;
    for (const Serienfeld& f : Serienfelder::alle())
        if (QStringView(f.name) == name) {
            gefunden = f.nummer;
            if (!eigentuemer)
                break;
        }
    if (gefunden == 0)
        throw std::invalid_argument(("Kein Serienfeld " + name).toStdString());
    return gefunden;
}

}

const QList<Vorlage>& alle()
{
    static const QList<Vorlage> v{mahnung(false), mahnung(true), indexmiete()};
    return v;
}

void aufbauen(const Vorlage& v, TxDokument& doc)
{
    doc.leeren();
    QTextCursor c(doc.haupttext());
    static const QRegularExpression feld(QStringLiteral("«[^«»]+»"));
    bool erster = true;
    for (const Absatz& a : v.absaetze) {
        QTextBlockFormat block;
        block.setAlignment(a.art == Absatz::Rechts ? Qt::AlignRight : Qt::AlignLeft);
        QTextCharFormat zeichen;
        zeichen.setFontPointSize(a.art == Absatz::Klein ? 8 : (a.art == Absatz::Fest ? 9 : 11));
        zeichen.setFontWeight(a.art == Absatz::Fett ? QFont::Bold : QFont::Normal);
        if (a.art == Absatz::Fest)
            zeichen.setFontFamilies({QStringLiteral("DejaVu Sans Mono")});
        if (erster) {
            c.setBlockFormat(block);
            c.setBlockCharFormat(zeichen);
            erster = false;
        } else {
            c.insertBlock(block, zeichen);
        }
        c.setCharFormat(zeichen);
        qsizetype von = 0;
        for (auto m = feld.globalMatch(a.text); m.hasNext();) {
            const QRegularExpressionMatch t = m.next();
            c.insertText(a.text.mid(von, t.capturedStart() - von), zeichen);
            doc.feldEinfuegen(c, feldnummer(t.captured(), v.eigentuemer), t.captured());
            c.setCharFormat(zeichen);
            von = t.capturedEnd();
        }
        c.insertText(a.text.mid(von), zeichen);
    }
}

void anlegen(Database& db, const QDateTime& zeit)
{
    // The folder "Mahnungen", or the first folder when the firm's tree has none.
    QVariant ordner = db.scalar(QStringLiteral("select first 1 NR from DOKUMENT_TREE where NR = :N"), {{QStringLiteral("N"), kOrdner}});
    if (ordner.isNull())
        ordner = db.scalar(QStringLiteral("select min(NR) from DOKUMENT_TREE where NR <> 1 and mod(NR, 10000) <> 0"));
    if (ordner.isNull())
        ordner = kOrdner;
    int nr = 0;
    for (const Vorlage& v : alle()) {
        TxDokument doc;
        aufbauen(v, doc);
        db.execute(QStringLiteral("insert into DOKUMENTVORLAGEN (NR, BEZEICHNUNG, ZUSATZ, DATUMZEIT, TREE_IDX, DATEI) "
                                  "values (:NR, :B, :Z, :D, :T, :DATEI)"),
                   {{QStringLiteral("NR"), ++nr},
                    {QStringLiteral("B"), v.bezeichnung},
                    {QStringLiteral("Z"), v.zusatz},
                    {QStringLiteral("D"), zeit},
                    {QStringLiteral("T"), ordner},
                    {QStringLiteral("DATEI"), TxRoutinen::gespeichert(doc)}});
    }
}

}
