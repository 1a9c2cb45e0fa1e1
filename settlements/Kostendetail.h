#pragma once
#include <QDate>
#include <QString>
#include <QVariantMap>

namespace domv {

class Abrechnungslauf;
class Database;
class IstVorauszahlungen;
class TVars;

// The allocation rule of the settlements: for the current person and cost
// account of a pass it writes one NKDETAIL row per allocation key (the amount
// the key distributes, the person's share, gross, net and the VAT split), and
// the two lines that do not come from cost accounts (internal heating costs and
// paid special levies). The person's sums go into the run's AbrKontext. The kind
// of run is TVars::AbrAuswArt, the house kind AktObjektArt, the country Land.
// Rows are written in the caller's unit of work.
class Kostendetail {
public:
    Kostendetail(Database& db, TVars& vars, Abrechnungslauf& lauf);

    // The cost account being distributed (a KONTEN row as the computation left it).
    struct Kostenkonto {
        int KNR = 0;
        QString KBEZ, KNRSTR;
        int KKLASSE = 1;
        int KKSTNR = 1;
        QString KBEW = QStringLiteral("N");
        QString KVERTEILUNG = QStringLiteral("J");
        int RLPOS = -1; // -1: no reserve position
        double FESTBPROZ = 0.0;
        double KWBRUTTO = 0.0, OPBETRAG = 0.0, MAW = 0.0, KGESAMTMITNUML = 0.0, KGESAMTMITNUMLNETTO = 0.0;
        QString BHEIZ = QStringLiteral("N");
        int IHEIZK = 0, IHEIZEXT = 0;
        int KUSCHLNR1 = 1, KUSCHLNR2 = 0;
        int KUSCHLPROZ1 = 10000, KUSCHLPROZ2 = 0; // percent times 100
    };
    // Reads the account of a house.
    static Kostenkonto kontoLesen(Database& db, int onr, int knr);

    // The person being settled. In the combined tenant pass (kind 3) this is the
    // tenant and eigentuemerKNR the owner whose result takes his costs.
    struct Person {
        int KNR = 0;
        QString KBEZ, KNRSTR, NAME, VNAME;
        int eigentuemerKNR = 0;
    };

    Kostenkonto konto;
    Person person;

    // The account's keys all of kind 1 or 2 (proportional or per day), from its
    // first key or, when that carries 0 %, its second.
    static bool SchluesselAnteilig(const TVars& vars, int nr1, int proz1, int nr2, int proz2);

    // Distributes the current account over its one or two keys.
    void KostenkontoVerteilen();
    // One row for key schluessel shown as slot 1 or 2 with prozent percent of the account.
    void NKDetailBerechnen(int schluessel, int slot, double prozent);
    // "Heizkosten siehe Heizk.-Abr.": the person's share of the internal heating
    // costs. Both lines take KBEW from konto, the pass's current cost account.
    void HeizkostenZeileAnfuegen();
    // "Sonderumlage": the special levies the owner paid, as a negative cost.
    void SonderumlageZeileAnfuegen(IstVorauszahlungen& vorauszahlungen);
    // Puts the line's net amount into the VAT column of its FESTBPROZ (a free
    // column takes a new rate, stored in USTSAETZE); no free column: unchanged.
    void UstSpalteBelegen(QVariantMap& zeile, double netto);

    // KNAME of a key row: the account name, and for a part below 100 % the slot
    // and percentage (" (1) 60,00%"), the name shortened so that all fits 29 characters.
    static QString kname(const QString& kbez, int slot, double prozent);

private:
    bool istWirtschaftsplan() const;
    void speichern(const QVariantMap& zeile);
    void personSpalten(QVariantMap& z, bool heizzeile) const;
    QString zurUmlageText() const;

    Database& m_db;
    TVars& m_vars;
    Abrechnungslauf& m_lauf;
    // The columns of the last detail row and its insert: most rows of a run have the same.
    QStringList m_spalten;
    QString m_insert;
};

}
