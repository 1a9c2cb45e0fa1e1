#pragma once
#include "heatingcosts/Fehlerprotokoll.h"

#include "core/report/ReportData.h"
#include "core/report/ReportPrinter.h"

#include <QByteArray>
#include <QDate>
#include <QHash>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <optional>

namespace domv {

class Database;

// The billing company's results: the heating results of the D records (in edition 3.02
// all cost kinds) and the water results of the W records (edition 2.1 only). A file is
// checked line by line (protocol of kind "D" or "W"), each result is matched to its
// occupant period by the user number the export sent (HK_WOHN.ABRFIRMA_ID) and stored
// in SET_D or SET_W, one row per occupant period. File contents reach statements only
// as bound parameters.
class DWSatzLeser {
public:
    enum class Art { D, W };

    DWSatzLeser(Database& db, Art art);

    // The part a file name must contain: "DTD302" (D, 3.02), "DTTECD" (D, 2.1), "DTTECW".
    static QString namensteil(Art art);
    // False with the German message when the file's name lacks that part.
    static bool dateinameErlaubt(Art art, const QString& pfad, QString* meldung = nullptr);
    // The message when the file cannot be read or checked.
    static QString lesefehler(Art art);

    using Schritt = std::function<void(int position, int maximum)>;
    // CheckDSatz / CheckWSatz without printing: every line passes every check of its
    // kind; errors and warnings go to protokoll(). True when no line has an error.
    bool pruefen(const QStringList& zeilen, const Schritt& schritt = {});
    const Fehlerprotokoll& protokoll() const { return m_protokoll; }

    // Empties SET_D / SET_W and stores the lines in file order (an occupant's 3.02
    // records merged into one row). `hinweis` gets the message of a line whose house or
    // occupant period is not found, or whose row could not be stored; such a line is
    // skipped and the run goes on. Returns the number of rows the table holds.
    // Throws on any other failure; the caller's unit of work commits or rolls back.
    using Hinweis = std::function<void(const QString& text, int hilfe)>;
    int speichern(const QStringList& zeilen, const Hinweis& hinweis);

    // ---- Preview -----------------------------------------------------------------------------
    static inline const QString kTypD = QStringLiteral("TQRListForm_imp");
    static inline const QString kTypW = QStringLiteral("TQRListForm_imp_W");
    static inline const QString kDatenquelle = QStringLiteral("IMP");
    static QString typ(Art art) { return art == Art::D ? kTypD : kTypW; }
    // One row per stored result in user-number order, with its house line and texts.
    static report::ReportRows vorschau(Database& db, Art art);
    // The sums of the summary: "Summe Kosten (Brutto) / Summe MwSt: " values and the
    // VAT percentage contained in the gross costs.
    struct Summen {
        double kosten = 0;
        double mwst = 0;
        QString kostenText() const;
        QString prozentText() const;
    };
    static Summen summen(Database& db, Art art);
    static report::ReportBinder binder(std::shared_ptr<const report::ReportRows> zeilen, const Summen& s);

    // ---- Field rules ------------------------------------------------------------------------
    // A whole number that fits 64 bits (digits with an optional sign, no blanks).
    static bool ganzeZahl(const QString& text);
    // ddmmyy as a date, the century chosen within 50 years of today; invalid otherwise.
    static QDate datum(const QString& ddmmyy);
    // An amount field with `nachkomma` implied decimals.
    static double betrag(const QString& feld, int nachkomma = 2);

private:
    struct Felder {
        QString kunde, ob, nutzerFeld, nutzer, haus, einheit, datum, brutto, netto, mwst, verbrauch, waehrung, code;
    };
    Felder felder(const QString& zeile) const;
    struct Wohnzeit {
        QString domviraId, ebez, name, vname;
        QVariant wohnvon, wohnbis;
    };
    // The occupant period of a user number (the export's periods read once).
    const std::optional<Wohnzeit>& wohnzeit(const QString& nutzer);
    QString tabelle() const;

    Database& m_db;
    Art m_art;
    bool m_neu = false;
    Fehlerprotokoll m_protokoll;
    QHash<QString, std::optional<Wohnzeit>> m_wohnzeiten;
    bool m_wohnzeitenGeladen = false;
};

}
