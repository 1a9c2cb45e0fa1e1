#pragma once
#include "receivables/Camt.h"
#include "receivables/Kontoauszugsdatei.h"
#include "receivables/MT940.h"

#include <QDate>
#include <QHash>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

namespace domv {

class Database;
class Query;

// The bank account of a statement among the offered ones: by its IBAN, else by
// bank code and account; nothing when it is none of them.
std::optional<int> bankDesKontos(const MT940::Konto& konto, const QHash<QString, int>& banken);

// The import of statement files into the statement lines (BAUSZUG940), file by
// file. Only turnovers of the offered bank accounts are read (their keys: the
// digits of BLZ, "/", the digits of KONTO, and their IBAN); a turnover whose key
// is found among the stored lines of the 90 days before the file's first
// turnover is skipped as a duplicate. Every other turnover is imported: one
// without details with an empty purpose; only a structured one of amount 0 is not.
class MT940Import {
public:
    // banken: key -> BANKEN.NR of the bank accounts the window offers (keys
    // "BLZ/KONTO" and IBANs without blanks).
    MT940Import(Database& db, QHash<QString, int> banken, int land, const QDate& heute);

    // Imports the lines of one file (name: for the message). One unit of work:
    // a turnover line or amount that cannot be read undoes the rows of the file
    // and throws MT940Fehler naming the file and the line. A statement whose
    // opening balance and turnovers do not give its closing balance, or that
    // ends without a closing balance, leaves a warning (warnungen()).
    // fortschritt(line): called for every line (may be empty).
    void dateiImportieren(const QString& name, const QStringList& zeilen,
                          const std::function<void(int zeile)>& fortschritt = {});
    // Imports the statements of one camt file (a single document or the members
    // of an archive), one unit of work as for MT940: an entry or amount that
    // cannot be read was refused when the file was read (MT940Fehler), a database
    // error undoes the file. Every booked entry of an offered account becomes one
    // statement line as a turnover with its details does, a collective entry one
    // line with its transactions kept beside it (BAUSZUG940POSTEN); entries only
    // announced (PDNG, INFO) are left out. A duplicate is a line of the same
    // account, day, amount and direction with the same reference of the bank
    // (AcctSvcrRef), or, for an entry without one or a stored line without one,
    // the MT940 key. The entries of a notification (camt.054) add their
    // transactions to the line of that booking and write no line of their own;
    // one whose line is not read yet leaves a warning and the file is named in
    // offen(). Statements and reports are imported before notifications;
    // fortschritt(entry, entries) per entry.
    void nachrichtenImportieren(const QString& name, const QList<Camt::Nachricht>& nachrichten,
                                const std::function<void(int eintrag, int eintraege)>& fortschritt = {});
    // After the last file: the lines of the banks that received rows leave the
    // handled list (GKTOAKT); the listed banks with new statements keep their
    // period as that of the last import. One unit of work.
    void abschliessen(const QList<int>& gelisteteBanken);

    // Of the files committed: turnovers read, rows written, skipped as duplicates,
    // left out for an amount of 0.
    int verarbeitet() const { return m_verarbeitet; }
    int importiert() const { return m_importiert; }
    int dubletten() const { return m_dubletten; }
    int ohneBetrag() const { return m_ohneBetrag; }
    // Files with transactions of notifications whose line is not read yet.
    const QStringList& offen() const { return m_offen; }
    const QList<int>& bankenMitZeilen() const { return m_bankenMitZeilen; }
    // One text per statement that does not balance (file, account, number,
    // difference) or has no closing balance (file, account, number, turnovers read).
    const QStringList& warnungen() const { return m_warnungen; }
    // "Es wurden insgesamt ... Umsätze gelesen. Davon wurden ... importiert ..."
    QString meldung() const;

private:
    struct Zeile;
    void dublettenLaden(const QDate& ab);
    int schreiben(const Zeile& z);
    void postenSchreiben(int nr, int pos, const Camt::Posten& p);
    // The line of a notification's entry and how many transactions it took.
    int postenErgaenzen(int bank, const Camt::Eintrag& e, const Camt::Auszug& a, const QString& name,
                        QStringList& warnungen);
    QStringList bilanzPruefen(const QString& name, const QList<MT940::Auszug>& auszuege) const;

    Database& m_db;
    QHash<QString, int> m_banken;
    int m_land;
    QDate m_heute;
    int m_letzterCode = 0;
    int m_verarbeitet = 0;
    int m_importiert = 0;
    int m_dubletten = 0;
    int m_ohneBetrag = 0;
    int m_vorgemerkt = 0;
    // Of notifications: transactions added to lines, and the lines they went to.
    int m_postenErgaenzt = 0;
    int m_zeilenErgaenzt = 0;
    QList<int> m_bankenMitZeilen;
    QStringList m_warnungen;
    QStringList m_offen;
    // Keys of the stored rows (duplicate rule): of all, of those without a
    // reference of the bank, and the references with account, day and amount.
    QSet<QString> m_schluessel, m_ohneReferenz, m_referenzen;
};

// What the preview of the checked files found.
struct MT940Vorschau {
    QList<MT940::Konto> unbekannt; // accounts of no offered bank, each once
    QHash<int, double> onlineStand; // bank -> its closing balance (ONLUMSBIS) after the preview
    // The message on the unknown accounts; empty when there are none.
    QString meldung() const;
};

// Fills the online columns of BANKEN from the files: every bank's new period
// and online balance are emptied, then each complete statement (:62F:, a camt
// statement or report with its closing balance CLBD) of an offered bank widens
// its period to the earliest opening and the latest closing; ONLUMS counts the
// bank's unbooked lines. One unit of work.
MT940Vorschau DateienVorschau(Database& db, const QList<Kontoauszugsdatei>& dateien, const QHash<QString, int>& banken,
                             const QList<int>& angeboteneBanken, int land, const QDate& heute);

}
