// The unit dialog's "&Drucken": the data sheets of the unit with the texts of
// their named labels built from what the dialog shows.
#include "core/DisplayFormat.h"
#include "core/TVars.h"
#include "core/db/Dataset.h"
#include "core/report/Report.h"
#include "core/report/ReportData.h"
#include "core/report/ReportTexts.h"
#include "masterdata/Datenblaetter.h"
#include "masterdata/ui/Fensterteile.h"
#include "masterdata/ui/TEStammDlg.h"

#include <QCheckBox>
#include <QLabel>
#include <QTabWidget>

namespace domv {

namespace {

// The shares of an account in the keys of its side that the house uses.
QList<Datenblaetter::Anteil> anteile(Database& db, int onr, int knr, bool eigentuemer)
{
    QList<Datenblaetter::Anteil> l;
    if (!Vars)
        return l;
    Query a(db, QStringLiteral("select * from ANTEILE where ONR = :O and KNR = :K"));
    a.bind(QStringLiteral("O"), onr);
    a.bind(QStringLiteral("K"), knr);
    a.exec();
    const bool da = a.next();
    Query g(db, QStringLiteral("select * from OBJEKTE where ONR = :O"));
    g.bind(QStringLiteral("O"), onr);
    g.exec();
    const bool haus = g.next();
    for (int k = eigentuemer ? 50 : 1; k <= (eigentuemer ? 99 : 49); ++k) {
        const TUmlageschluessel& s = Vars->Schluessel[size_t(k)];
        if (s.Bezeichnung.trimmed().isEmpty())
            continue;
        Datenblaetter::Anteil z;
        z.nr = k;
        z.name = s.Bezeichnung.trimmed();
        z.anteil = formatFloat(QStringLiteral("#,##0.00"), da ? a.value(QStringLiteral("S%1").arg(k)).toDouble() : 0).rightJustified(12, u' ');
        z.gesamt = formatFloat(QStringLiteral("#,##0.00"), haus ? g.value(QStringLiteral("GA%1").arg(k)).toDouble() : 0).rightJustified(12, u' ');
        z.einheit = s.Einheit.trimmed();
        z.art = s.Zaehler ? QStringLiteral("Zähl.") : QString();
        l << z;
    }
    return l;
}

}

void TEStammDlg::datenblattDrucken()
{
    const std::optional<Blattwahl> wahl = blaetterWaehlen ? blaetterWaehlen(QStringLiteral("TEStammDlg"), 2) : std::nullopt;
    if (!wahl)
        return;
    // the rows keep their pending input while the sheets are printed
    const bool eigSeite = m_pages->currentIndex() != SeiteBewohner;
    auto f = [](const Dataset& ds, const char* spalte) { return ds.isOpen() && ds.hasField(QString::fromLatin1(spalte)) ? Fensterteile::feld(ds, QString::fromLatin1(spalte)) : QString(); };
    Datenblaetter::Einheitsblatt basis;
    basis.enr = Einheit;
    basis.ebez = f(m_wohnung, "EBEZ");
    basis.hausText = Vars->AktHausText;
    Datenblaetter::Person& p = basis.person;
    p.name = f(m_bewohner, "BNAME");
    p.vorname = f(m_bewohner, "BVNAME");
    p.name2 = f(m_bewohner, "BNAME2");
    p.vorname2 = f(m_bewohner, "BVNAME2");
    p.zusatz = f(m_bewohner, "BZUSATZ");
    p.strasse = f(m_bewohner, "BSTR");
    p.plzOrt = f(m_bewohner, "BPLZORT");
    p.tel = f(m_bewohner, "BTEL");
    p.tel2 = f(m_bewohner, "BTEL2");
    p.fax = f(m_bewohner, "BFAX");
    p.handy = f(m_bewohner, "BHANDY");
    p.email = f(m_bewohner, "BEMAIL");
    p.bank = f(m_bewohner, "BBANK");
    p.konto = f(m_bewohner, "BKONTO");
    p.blz = f(m_bewohner, "BBLZ");
    p.kontoInhaber = f(m_bewohner, "BKONTOINH");
    for (QLabel* l : m_freiLabel)
        basis.freifelder << (l ? l->text() : QString());
    const int onr = Vars->AktONR;
    // The rows: tenant sheets 1 and 2, the owner sheet, the unit sheet.
    constexpr int kEigentuemerBlatt = 2;
    for (int blatt = 0; blatt < 4; ++blatt) {
        const int nr = wahl->nummern[size_t(blatt)];
        if (nr <= 0)
            continue;
        const bool eigentuemer = blatt == kEigentuemerBlatt;
        Datenblaetter::Einheitsblatt b = basis;
        const Dataset& seite = eigentuemer ? m_eigentuemer : m_bewohner;
        const TVorauszArten& arten = eigentuemer ? Vars->VZEigentuemer : Vars->VZMieter;
        double summe = 0;
        for (int i = 1; i <= 8; ++i) {
            const QString bez = arten.Bezeichnung[size_t(i)].trimmed();
            const double betrag = seite.isOpen() ? seite.value(QStringLiteral("Z%1").arg(i)).toDouble() : 0;
            summe += betrag;
            b.zahlungen << (bez.isEmpty() ? QString() : bez + QStringLiteral(": ") + formatFloat(QStringLiteral("#,##0.00"), betrag));
        }
        b.zMonat = formatFloat(QStringLiteral("#,##0.00 "), summe) + Vars->Geldsymbol;
        const int knr = (eigentuemer ? 200000 : 100000) + Einheit * 100;
        b.anteile = anteile(m_db, onr, knr, eigentuemer);
        b.personen = Datenblaetter::personenZeilen(m_db, onr, (eigSeite ? 200000 : 100000) + Einheit * 100, eigSeite);
        b.lastschrift = f(eigSeite ? m_eigentuemer : m_bewohner, eigSeite ? "ELASTJA" : "BLASTJA") == u"J";
        if (eigSeite && f(m_eigentuemer, "EMWSTAUSW") == u"J")
            b.gewerbe = QStringLiteral("Gewerblicher Eigentümer");
        else if (!eigSeite && m_gewerblich && m_gewerblich->isChecked())
            b.gewerbe = QStringLiteral("Gewerblicher Bewohner");
        const auto texte = std::make_shared<QHash<QString, QString>>(Datenblaetter::einheitLabels(b));
        auto zeile = std::make_shared<report::ReportRows>(QStringList{QStringLiteral("ENR"), QStringLiteral("EBEZ")});
        zeile->append({Einheit, b.ebez});
        report::Berichtstexte.BerichtTitel = QStringLiteral("Datenblatt Einheit");
        report::Berichtstexte.BerichtHaus = Vars->AktHausText;
        // Each sheet has its own layouts: "TEStammDlg1" to "TEStammDlg4" in the order of the rows.
        if (blattDrucken)
            blattDrucken(nr, QStringLiteral("TEStammDlg") + QString::number(blatt + 1),
                         [texte, zeile](report::Report& r) {
                             r.setDataSource(QStringLiteral("WOHNUNG"), zeile.get());
                             Datenblaetter::labelsSetzen(r, *texte);
                         },
                         wahl->vorschau);
    }
}

}
