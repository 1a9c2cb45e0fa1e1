#include "reports/Listendruck.h"
#include "core/DisplayFormat.h"
#include "core/db/Database.h"
#include "core/db/Dataset.h"
#include "core/report/ReportLayout.h"
#include "reports/Listenwahl.h"

#include <QRegularExpression>
#include <algorithm>
#include <cmath>

namespace domv {

namespace {

QString datum(const QDate& d)
{
    return d.toString(QStringLiteral("dd.MM.yyyy"));
}

QString vonBis(const QDate& von, const QDate& bis)
{
    return datum(von) + QStringLiteral(" bis ") + datum(bis);
}

QString zahl(double v)
{
    return formatFloat(QStringLiteral("#,##0.00"), v);
}

// A grid cell as a number: a number, or a text as the grid shows it ("1.234,56").
double zellwert(const QVariant& v)
{
    if (!v.isValid() || v.isNull())
        return 0.0;
    if (v.typeId() == QMetaType::QString) {
        QString s = v.toString().trimmed();
        s.remove(u'.');
        s.replace(u',', u'.');
        s.remove(QRegularExpression(QStringLiteral("[^0-9.\\-]")));
        return s.toDouble();
    }
    return v.toDouble();
}

QString wert(const QHash<QString, QString>& anzeige, const char* name)
{
    return anzeige.value(QString::fromLatin1(name));
}

void ergebnisse(Berichtsvariablen& v, const report::ReportTexts& t)
{
    for (int i = 1; i <= 7; ++i)
        v.labels.insert(QStringLiteral("ERG") + QString::number(i), t.erg(i));
}

}

void Berichtsvariablen::anwenden(report::ReportLayout& layout) const
{
    for (auto it = labels.begin(); it != labels.end(); ++it)
        if (report::ReportElement* e = layout.element(it.key()))
            e->text = it.value();
    for (auto it = felder.begin(); it != felder.end(); ++it)
        if (report::ReportElement* e = layout.element(it.key()))
            e->field = it.value();
    for (auto it = ausdruecke.begin(); it != ausdruecke.end(); ++it)
        if (report::ReportElement* e = layout.element(it.key()))
            e->expression = it.value();
    for (auto it = gedruckt.begin(); it != gedruckt.end(); ++it) {
        if (report::ReportElement* e = layout.element(it.key()))
            e->visible = it.value();
        else if (report::ReportBand* b = layout.band(it.key()))
            b->visible = it.value();
    }
}

// ---- heading texts ----

QString Listendruck::zeitraum(bool ganzerZeitraum, const QString& zeitraumWahl, const QDate& von, const QDate& bis)
{
    if (ganzerZeitraum)
        return QStringLiteral("Zeitraum: Gesamter Zeitraum");
    return QStringLiteral("Zeitraum: ") + zeitraumWahl + QStringLiteral(" von ") + vonBis(von, bis);
}

QString Listendruck::journalZeitraum(bool wDatum, bool ganzerZeitraum, const QDate& von, const QDate& bis)
{
    const QString art = wDatum ? QStringLiteral("Wertstellungsdatum") : QStringLiteral("Buchungsdatum");
    return ganzerZeitraum ? art + QStringLiteral(" Gesamter Zeitraum") : art + QStringLiteral(" von ") + vonBis(von, bis);
}

QString Listendruck::opZeitraum(bool ganzerZeitraum, const QDate& von, const QDate& bis)
{
    return ganzerZeitraum ? QStringLiteral("Buchungsdatum Gesamter Zeitraum") : QStringLiteral("Buchungsdatum vom ") + vonBis(von, bis);
}

QString Listendruck::istJournalZeitraum(bool ganzerZeitraum, const QDate& von, const QDate& bis)
{
    return ganzerZeitraum ? QStringLiteral("Gesamter Zeitraum") : QStringLiteral("Datum von ") + vonBis(von, bis);
}

// ---- report types ----

bool Listendruck::debitorKreditor(const QString& kontenklasse)
{
    return kontenklasse.contains(QStringLiteral("Debitoren")) || kontenklasse.contains(QStringLiteral("Kreditoren"));
}

QString Listendruck::berichtTyp(int typ, const Umstaende& u)
{
    const bool bel = debitorKreditor(u.kontenklasse);
    switch (typ) {
    case 0:
        return QStringLiteral("TKtoBuchDlg");
    case 1:
        return u.wDatum ? QStringLiteral("TWKAuszugDlg") : QStringLiteral("TKAuszugDlg");
    case 2:
        return bel ? QStringLiteral("TJournalBELDlg") : u.journalMitUst ? QStringLiteral("TJournalDlg") : QStringLiteral("TJournalEinfachDlg");
    case 3:
        return bel ? QStringLiteral("JournalKontenBELDlg")
                   : u.journalMitUst ? QStringLiteral("JournalKontenDlg") : QStringLiteral("TJournalEinfachKontenDlg");
    case 4:
        if (u.istKontenansicht)
            return u.einUndAus ? QStringLiteral("TJournalKontenEinAusDlg") : QStringLiteral("TJournalKontenEinoderAusDlg");
        return u.einUndAus ? QStringLiteral("TJournalEinAusDlg") : QStringLiteral("TJournalEinoderAusDlg");
    case 5:
        return u.opNachKonten ? QStringLiteral("TOPKontenDlg") : u.alleHaeuser ? QStringLiteral("TOPAlleObjDlg") : QStringLiteral("TOPDlg");
    case 6:
        if (!u.alleHaeuser)
            return QStringLiteral("Finanzplan1");
        return u.finanzGruppierung == 0 ? QStringLiteral("FinanzplanAlle") : QStringLiteral("FinanzplanBLZ");
    case 7:
        return QStringLiteral("TKZUeberDlg");
    case 8:
        return QStringLiteral("TKontenBlattDlg");
    case 9:
        return QStringLiteral("TEinnahmDlg");
    case 10:
        return u.eigentuemerAnsicht ? QStringLiteral("TESaldenListDlg") : QStringLiteral("TBSaldenListDlg");
    case 11:
        return u.kontoNr >= 200000 ? QStringLiteral("TEEinzKtoDlg") : QStringLiteral("TBEinzKtoDlg");
    default:
        return {};
    }
}

QString Listendruck::zahlungsBetrag(double saldo, const QString& geld)
{
    return Listenwahl::betragText(std::abs(saldo), geld);
}

QString Listendruck::zahlungsText(double saldo)
{
    return saldo > 0 ? QStringLiteral("Überzahlung:") : QStringLiteral("Noch zu zahlen:");
}

// ---- values of the layouts ----

Berichtsvariablen Listendruck::kontoauszug(const report::ReportTexts& t, const QString& geld)
{
    Berichtsvariablen v;
    if (!t.BerichtTitel.isEmpty())
        v.labels.insert(QStringLiteral("Titel"), t.BerichtTitel);
    v.labels.insert(QStringLiteral("Haus"), t.BerichtHaus);
    v.labels.insert(QStringLiteral("Zeitraum"), t.BerichtZeitraum);
    ergebnisse(v, t);
    v.labels.insert(QStringLiteral("GELD"), QStringLiteral("Alle Beträge in ") + geld);
    return v;
}

Berichtsvariablen Listendruck::journal(int typ, const report::ReportTexts& t, const QHash<QString, QString>& a, bool wDatum,
                                       const QString& geld)
{
    Berichtsvariablen v;
    v.labels.insert(QStringLiteral("Summe_S"), wert(a, "SumSLabel"));
    v.labels.insert(QStringLiteral("Summe_H"), wert(a, "SumHLabel"));
    v.labels.insert(QStringLiteral("Summe_UST_H"), wert(a, "SumHMwstLabel"));
    v.labels.insert(QStringLiteral("Summe_UST_S"), wert(a, "SumSMwstLabel"));
    v.labels.insert(QStringLiteral("Haus"), t.BerichtHaus);
    v.labels.insert(QStringLiteral("Zeitraum"), t.BerichtZeitraum);
    ergebnisse(v, t);
    if (typ == 2 || typ == 3)
        v.labels.insert(QStringLiteral("Geld"), QStringLiteral("Summen (alle Beträge in ") + geld + QStringLiteral(") :"));
    v.labels.insert(QStringLiteral("Datum"), wDatum ? QStringLiteral("W-Datum") : QStringLiteral("Datum"));
    v.felder.insert(QStringLiteral("Datum_Feld"), wDatum ? QStringLiteral("WDATUM") : QStringLiteral("DATUM"));
    if (typ == 3) {
        const std::pair<const char*, const char*> paare[] = {
            {"NettoS", "SumSLabel"},       {"NettoH", "SumHLabel"},       {"NettoSaldo", "SaldoNettoLabel"},
            {"UstS", "SumSMwstLabel"},     {"UstH", "SumHMwstLabel"},     {"UstSaldo", "SaldoUstLabel"},
            {"BruttoS", "SumSBruttoLabel"}, {"BruttoH", "SumHBruttoLabel"}, {"BruttoSaldo", "SaldoBruttoLabel"}};
        for (const auto& [name, quelle] : paare)
            v.labels.insert(QString::fromLatin1(name), wert(a, quelle));
    }
    return v;
}

Berichtsvariablen Listendruck::istJournal(int sortiert, const report::ReportTexts& t, const QHash<QString, QString>& a)
{
    Berichtsvariablen v;
    const char* seite = sortiert == 0 ? "Ein" : sortiert == 1 ? "Aus" : "Saldo";
    for (const char* teil : {"Netto", "Ust", "Brutto"}) {
        const QString t2 = QString::fromLatin1(teil);
        const QString name = QStringLiteral("BETRAG_") + t2.toUpper();
        v.labels.insert(name, a.value(QStringLiteral("Label") + QString::fromLatin1(seite) + t2));
        v.labels.insert(name + QStringLiteral("_EIN"), a.value(QStringLiteral("LabelEin") + t2));
        v.labels.insert(name + QStringLiteral("_AUS"), a.value(QStringLiteral("LabelAus") + t2));
    }
    v.labels.insert(QStringLiteral("Haus"), t.BerichtHaus);
    v.labels.insert(QStringLiteral("Zeitraum"), t.BerichtZeitraum);
    v.labels.insert(QStringLiteral("Erg1"), t.BerichtErg1);
    v.labels.insert(QStringLiteral("Erg2"), t.BerichtErg2);
    return v;
}

Berichtsvariablen Listendruck::kontenblatt(const QString& jahr, bool wDatum, const QString& objektText, const QString& bewEig,
                                           bool keinSaldo, const QHash<QString, QString>& a,
                                           const std::array<std::array<QVariant, 3>, 12>& monate)
{
    Berichtsvariablen v;
    v.labels.insert(QStringLiteral("Titel"), QStringLiteral("Kontenblatt ") + jahr + (wDatum ? QStringLiteral(" (W-Datum)") : QString()));
    v.labels.insert(QStringLiteral("Titel_2"), objektText);
    v.labels.insert(QStringLiteral("Titel_3"), QStringLiteral("Bewohner ") + bewEig);
    for (const char* n : {"Uebertrag", "Rechteck", "AltSoll", "AltBezahlt", "AltGesamt"})
        v.gedruckt.insert(QString::fromLatin1(n), !keinSaldo);
    v.labels.insert(QStringLiteral("AltSoll"), wert(a, "vBewSollLabel"));
    v.labels.insert(QStringLiteral("AltBezahlt"), wert(a, "vBewZahlLabel"));
    v.labels.insert(QStringLiteral("AltGesamt"), wert(a, "vBewGesLabel"));
    v.labels.insert(QStringLiteral("SollNeu"), wert(a, "BewSollLabel"));
    v.labels.insert(QStringLiteral("BezahltNeu"), wert(a, "BewZahlLabel"));
    v.labels.insert(QStringLiteral("SaldoNeu"), wert(a, "BewGesLabel"));
    static const char* const spalten[3] = {"Soll", "Bezahlt", "Saldo"};
    for (int m = 0; m < 12; ++m)
        for (int s = 0; s < 3; ++s)
            v.labels.insert(QString::fromLatin1(spalten[s]) + QString::number(m + 1), zahl(zellwert(monate[size_t(m)][size_t(s)])));
    return v;
}

Berichtsvariablen Listendruck::einnahmen(bool eigentuemer, bool ganzerZeitraum, const QDate& von, const QDate& bis,
                                         const QString& hausName, const std::array<QString, 8>& namen,
                                         const std::array<double, 8>& summen, const QHash<QString, QString>& a, const QString& geld)
{
    Berichtsvariablen v;
    v.labels.insert(QStringLiteral("Titel_3"), hausName);
    const QString seite = eigentuemer ? QStringLiteral("Eigentümer-Einnahmen") : QStringLiteral("Bewohner-Einnahmen");
    v.labels.insert(QStringLiteral("Titel_2"), ganzerZeitraum ? seite + QStringLiteral(" (gesamter Zeitraum)")
                                                              : seite + QStringLiteral(" vom ") + vonBis(von, bis));
    for (int n = 1; n <= 8; ++n) {
        const QString& name = namen[size_t(n - 1)];
        v.labels.insert(QStringLiteral("VZ%1Label").arg(n), name);
        v.labels.insert(QStringLiteral("S_VZ%1").arg(n), name.isEmpty() ? QString() : zahl(summen[size_t(n - 1)]) + u' ' + geld);
    }
    const QString mitGeld = QStringLiteral(" ") + geld;
    if (eigentuemer) {
        v.labels.insert(QStringLiteral("S_Miete"), QString());
        v.labels.insert(QStringLiteral("S_BK"), QString());
        v.labels.insert(QStringLiteral("S_GN"), wert(a, "EigGNSumLabel"));
        v.gedruckt.insert(QStringLiteral("SMIETE"), false);
        v.gedruckt.insert(QStringLiteral("BKLabel"), false);
        v.labels.insert(QStringLiteral("S_HK"), wert(a, "EigSonUmlSumLabel"));
        v.labels.insert(QStringLiteral("HKLabel"), wert(a, "EigSonLabel"));
        v.labels.insert(QStringLiteral("SUM_1"), wert(a, "lblBetragNetto") + mitGeld);
        v.labels.insert(QStringLiteral("SUM_2"), wert(a, "lblBetragBrutto") + mitGeld);
        v.labels.insert(QStringLiteral("SUM_3"), wert(a, "lblOPBetrag") + mitGeld);
    } else {
        v.labels.insert(QStringLiteral("S_Miete"), wert(a, "MieteSumLabel"));
        v.labels.insert(QStringLiteral("S_BK"), wert(a, "BKSumLabel"));
        v.labels.insert(QStringLiteral("S_HK"), wert(a, "HKSumLabel"));
        v.labels.insert(QStringLiteral("S_GN"), wert(a, "GNSumLabel"));
        v.labels.insert(QStringLiteral("SUM_2"), wert(a, "SGesamtLabel") + mitGeld);
        v.labels.insert(QStringLiteral("SUM_1"), wert(a, "SGesamtNettoLabel") + mitGeld);
        v.labels.insert(QStringLiteral("SUM_3"), wert(a, "SOPBetragLabel") + mitGeld);
    }
    return v;
}

Berichtsvariablen Listendruck::saldenliste(const QString& objektText, const report::ReportTexts& t, bool keinVortrag,
                                           bool eigentuemerAnsicht, bool mieteNetto, const QString& geld)
{
    Berichtsvariablen v;
    v.labels.insert(QStringLiteral("Haus"), objektText);
    v.labels.insert(QStringLiteral("Zeitraum"), t.BerichtZeitraum);
    ergebnisse(v, t);
    v.labels.insert(QStringLiteral("GELD"), QStringLiteral("Alle Beträge in ") + geld);
    // Without the carry-forward the balance with it ("+Vortr.") would repeat the
    // balance in a column without caption: it goes with its caption.
    for (const char* n : {"lblVortrag", "lblVortrag2", "dbVortrag", "dbVortrag2", "expVortrag", "bfVortrag", "bfVortrag2",
                          "RSALDOFELD", "RSALDOSUMEXPR"})
        v.gedruckt.insert(QString::fromLatin1(n), !keinVortrag);
    const QString feld = keinVortrag ? QStringLiteral("RSALDO") : QStringLiteral("RSALDOGES");
    v.felder.insert(QStringLiteral("RSALDOFELD"), feld);
    v.ausdruecke.insert(QStringLiteral("RSALDOSUMEXPR"), QStringLiteral("IF(SUM(SaldenlisteIBQuery.%1)<>0,SUM(SaldenlisteIBQuery.%1),' ')").arg(feld));
    if (eigentuemerAnsicht || !mieteNetto)
        for (const char* n : {"Netto1", "Netto2", "Netto3", "MieteNetto"})
            v.gedruckt.insert(QString::fromLatin1(n), false);
    return v;
}

Berichtsvariablen Listendruck::einzelkonto(const report::ReportTexts& t, bool keinVortrag, const QHash<QString, QString>& a,
                                           double mieteNettoBezahlt, double mieteNettoSoll, const QString& geld)
{
    Berichtsvariablen v;
    v.labels.insert(QStringLiteral("Haus"), t.BerichtHaus);
    v.labels.insert(QStringLiteral("Zeitraum"), t.BerichtZeitraum);
    v.labels.insert(QStringLiteral("ERG1"), t.BerichtErg1);
    for (const char* n : {"lblSaldo", "SVMiete", "SVBK", "SVHK", "SVGN", "SVSaldo"})
        v.gedruckt.insert(QString::fromLatin1(n), !keinVortrag);
    static const char* const spalten[5] = {"Miete", "BK", "HK", "GN", "Saldo"};
    for (int i = 0; i < 5; ++i) {
        const QString s = QString::fromLatin1(spalten[i]);
        v.labels.insert(QStringLiteral("S") + s, a.value(QStringLiteral("LabelEK%1").arg(12 + i)));
        v.labels.insert(s, a.value(QStringLiteral("LabelEK%1").arg(18 + i)));
        v.labels.insert(QStringLiteral("SN") + s, a.value(QStringLiteral("LabelEK%1").arg(24 + i)));
    }
    v.labels.insert(QStringLiteral("SMieteNetto"), zahl(mieteNettoSoll));
    v.labels.insert(QStringLiteral("MieteNetto"), zahl(mieteNettoBezahlt));
    v.labels.insert(QStringLiteral("SNMieteNetto"), zahl(mieteNettoBezahlt + mieteNettoSoll));
    v.labels.insert(QStringLiteral("Waehrung"), QStringLiteral("Alle Beträge in ") + geld);
    return v;
}

Berichtsvariablen Listendruck::stammliste(int gruppe, int typ, const QString& listenName, bool alleHaeuser, const QString& hausName,
                                          const std::array<QString, 8>& vzBewohner, const std::array<QString, 8>& vzEigentuemer,
                                          const QString& geld)
{
    Berichtsvariablen v;
    const bool bewZahlungen = gruppe == 1 && typ == 4;
    const bool eigZahlungen = gruppe == 2 && typ == 3;
    if (bewZahlungen || eigZahlungen)
        v.labels.insert(QStringLiteral("Reportlabel1"), QStringLiteral("Alle Beträge in ") + geld);
    const QString titel = listenName + (alleHaeuser ? QStringLiteral(" Alle Objekte") : QStringLiteral(" ") + hausName);
    v.labels.insert(QStringLiteral("Titel"), titel);
    v.gedruckt.insert(QStringLiteral("expZaehlerObjekt"), !alleHaeuser);
    if (typ >= 1 && typ <= 3)
        v.labels.insert(QStringLiteral("Titel2"), titel);
    // The agreed payments show the names of their own side's payment kinds.
    if (bewZahlungen || eigZahlungen)
        for (int n = 1; n <= 8; ++n)
            v.labels.insert(QStringLiteral("VZN%1").arg(n), bewZahlungen ? vzBewohner[size_t(n - 1)] : vzEigentuemer[size_t(n - 1)]);
    return v;
}

QString Listendruck::druckSchluessel(const QVariant& onr, const QVariant& knr)
{
    return QString::number(onr.toInt()) + u'_' + QString::number(knr.toInt());
}

bool Listendruck::gewaehlt(const QStringList& schluessel, const QVariant& onr, const QVariant& knr)
{
    return schluessel.contains(druckSchluessel(onr, knr));
}

// ---- financial status ----

std::vector<Listendruck::FinanzDruckZeile> Listendruck::finanzstatus(const std::vector<FinanzZeile>& zeilen, std::vector<int> gewaehlt,
                                                                     bool alleHaeuser, int gruppierung, const QStringList& hausEintraege,
                                                                     int hausNr)
{
    if (gewaehlt.empty())
        for (int i = 0; i < int(zeilen.size()); ++i)
            gewaehlt.push_back(i);
    std::sort(gewaehlt.begin(), gewaehlt.end());
    gewaehlt.erase(std::unique(gewaehlt.begin(), gewaehlt.end()), gewaehlt.end());
    std::vector<FinanzDruckZeile> r;
    int id = 1;
    auto anhaengen = [&](const FinanzZeile& z, const QVariant& onr) { r.push_back({id++, onr, z.texte}); };
    auto daten = [&](int i) -> const FinanzZeile* {
        if (i < 0 || i >= int(zeilen.size()) || zeilen[size_t(i)].gruppe)
            return nullptr;
        return &zeilen[size_t(i)];
    };
    if (!alleHaeuser) {
        for (int i : gewaehlt)
            if (const FinanzZeile* z = daten(i))
                anhaengen(*z, hausNr);
    } else if (gruppierung != 0) {
        for (int i : gewaehlt)
            if (const FinanzZeile* z = daten(i))
                anhaengen(*z, QVariant());
    } else {
        for (const QString& eintrag : hausEintraege) {
            const QString nr = eintrag.left(3);
            bool ok = false;
            const int onr = nr.toInt(&ok);
            if (!ok)
                continue;
            for (int i : gewaehlt)
                if (const FinanzZeile* z = daten(i); z && z->texte.value(5).split(u',').contains(nr))
                    anhaengen(*z, onr);
        }
    }
    return r;
}

void Listendruck::finanzstatusFuellen(Dataset& ds, const std::vector<FinanzDruckZeile>& zeilen)
{
    static const QStringList texte{QStringLiteral("BEZEICHNUNG"), QStringLiteral("BKONTO"), QStringLiteral("BLZ"),
                                   QStringLiteral("KONTO"),       QStringLiteral("INHABER"), QStringLiteral("OBJEKTE"),
                                   QStringLiteral("KONTOSTAND")};
    ds.close();
    ds.defineFields(QStringList{QStringLiteral("ID"), QStringLiteral("ONR"), QStringLiteral("OTEXT")} + texte);
    ds.open();
    for (const FinanzDruckZeile& z : zeilen) {
        ds.append();
        ds.setValue(QStringLiteral("ID"), z.id);
        ds.setValue(QStringLiteral("ONR"), z.onr);
        for (int i = 0; i < texte.size(); ++i)
            ds.setValue(texte[i], z.texte.value(i));
        ds.post();
    }
    ds.first();
}

// ---- journal ----

QString Listendruck::orderBy(const QList<Sortierung>& sortierung)
{
    const bool belegnr = std::any_of(sortierung.begin(), sortierung.end(),
                                     [](const Sortierung& s) { return s.feld.compare(QLatin1String("BELEGNR"), Qt::CaseInsensitive) == 0; });
    if (!belegnr)
        return {};
    QStringList teile;
    for (const Sortierung& s : sortierung)
        teile << s.feld.toUpper() + (s.absteigend ? QStringLiteral(" desc") : QString());
    return QStringLiteral("order by ") + teile.join(QStringLiteral(", "));
}

QString Listendruck::mitOrderBy(const QString& sql, const QString& orderBy)
{
    // The order clause is the query's last line; a query without one gets it added.
    QStringList zeilen = sql.split(u'\n');
    if (zeilen.size() > 1 && zeilen.last().trimmed().startsWith(QLatin1String("order by"), Qt::CaseInsensitive))
        zeilen.last() = orderBy;
    else
        zeilen << orderBy;
    return zeilen.join(u'\n');
}

// ---- household-service parts ----

void HDBuchZeilen::laden(const QVariant& bnr)
{
    Query q(m_db, QStringLiteral("select * from HDBUCH where BNR=:BNR order by NR"));
    q.bind(QStringLiteral("BNR"), bnr);
    q.exec();
    m_rows = report::ReportRows::fromQuery(q);
}

}
