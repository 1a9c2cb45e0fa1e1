#pragma once
#include <QDate>
#include <QString>
#include <QVariant>

#include <array>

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

    // One NKDETAIL row as it is put together: the columns it sets, by number (in
    // the order of their names), so that thousands of rows a run need no map.
    class Zeile {
    public:
        enum Spalte : int {
            ABRNR, EAR, FESTBPROZ, KANRS, KANTEIL, KBBEZ, KBEW, KBNRS, KBRUTTOANTEIL, KBRUTTOGESAMT, KGESAMT,
            KGESAMTMITUML, KKLASSE, KKST, KNAME, KNR, MWST1, MWST2, MWST3, MWST4, MWST5, MWST6, NAME, NETTO1,
            NETTO2, NETTO3, NETTO4, NETTO5, NETTO6, ONR, SANTEIL, SART, SEINH, SGESAMT, SNAME, Anzahl
        };
        // MWSTi and NETTOi, i from 1 to 6.
        static Spalte mwst(int i) { return Spalte(MWST1 + i - 1); }
        static Spalte netto(int i) { return Spalte(NETTO1 + i - 1); }
        static const QString& name(Spalte s);

        QVariant& operator[](Spalte s)
        {
            m_gesetzt |= quint64(1) << s;
            return m_werte[size_t(s)];
        }
        QVariant value(Spalte s) const { return gesetzt(s) ? m_werte[size_t(s)] : QVariant(); }
        bool gesetzt(Spalte s) const { return (m_gesetzt >> s) & 1; }
        quint64 spalten() const { return m_gesetzt; }

    private:
        std::array<QVariant, Anzahl> m_werte;
        quint64 m_gesetzt = 0;
    };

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
    void UstSpalteBelegen(Zeile& zeile, double netto);

    // KNAME of a key row: the account name, and for a part below 100 % the slot
    // and percentage (" (1) 60,00%"), the name shortened so that all fits 29 characters.
    static QString kname(const QString& kbez, int slot, double prozent);

private:
    bool istWirtschaftsplan() const;
    void speichern(const Zeile& zeile);
    void personSpalten(Zeile& z, bool heizzeile) const;
    QString zurUmlageText() const;

    Database& m_db;
    TVars& m_vars;
    Abrechnungslauf& m_lauf;
    // The columns of the last detail row and its insert: most rows of a run have the same.
    quint64 m_spalten = 0;
    QString m_insert;
};

}
