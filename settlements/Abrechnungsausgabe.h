#pragma once
#include "core/report/ReportDocument.h"

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <functional>

namespace domv {

class Database;

// Puts out the settlements of a run one person at a time on one channel: printed
// (3), as PDF for an e-mail (18) or a fax (44), or as PDF filed with an evidence
// record (99). The line of a person in the target list decides the channel. No
// widgets: the settlement dialog hands in how a settlement is made and printed,
// and the progress window's questions.
class Abrechnungsausgabe {
public:
    enum Kanal { Druck = 3, EMail = 18, Fax = 44, Nachweis = 99 };

    // The channel a target-list line belongs to: fax when it holds "Fax: " and ">",
    // else e-mail when it holds "@" and ">", else print. A fax number with "@" is
    // a fax line only, so nobody gets his settlement twice.
    static int kanalDerZeile(const QString& zeile);
    // Whether the line is put out on the channel (99 takes every line); sets the
    // account (its first 8 characters) and the owner person after two tabs (-1: none).
    static bool IsEntryForChannel(int kanal, const QString& zeile, int& knr, int& eignr);
    // The line without the owner person that follows its two tabs.
    static QString ohnePerson(const QString& zeile);
    // A part of a file name without blanks, points, control characters and the
    // characters file names may not hold.
    static QString CleanFileNamePart(const QString& text);
    // "NK-Abrechnung", "WEG-Abrechnung", "Wirtschaftsplan", ... by settlement kind
    // (kind 2 by the side of the account); empty for other kinds.
    static QString Dokumentwort(int art, int knr);

    struct PdfName {
        QString betreff;
        QString bemerkung;
        QString pfad;
    };
    // Subject, remark and path of the PDF of one result row (KNRSTR, NAME,
    // IHRABRVON, IHRABRBIS) for its target-list line, made at `jetzt`.
    static PdfName BuildSettlementPdfName(const QString& wort, const QVariantMap& zeile, const QString& listenZeile,
                                          const QString& nachweisPfad, const QDateTime& jetzt);
    // The path itself when no file has it, else the first free one with "_2", "_3", ...
    // before ".pdf": two settlements of one person in one minute keep both files.
    static QString freierPfad(const QString& pfad);

    // The owners' portal: 2 owners, 1 tenants; the category and the document name
    // under which the portal shows the file.
    static int portalBewEig(int knr) { return knr > 199999 ? 2 : 1; }
    static QString portalKategorie(int art, int knr);
    static QString portalDokument(int art, const QString& kategorie, const QDate& abrVon);

    struct Auftrag {
        int kanal = Druck;
        int onr = 0;
        int art = 1;               // settlement kind (TVars::AbrAuswArt)
        QStringList ziel;          // the target list
        QString nachweisPfad;      // folder of the PDF files
        bool portal = false;       // evidence published on the owners' portal
        int archiv = -1;           // archive folder of the evidence records
        QDate abrVon;              // start of the run's period (portal document name)
        bool heizkosten = false;   // heating-cost settlements: their word, category and file-named portal document
    };

    struct Ergebnis {
        int anzahl = 0;          // settlements put out; 0 after a cancel or an error
        bool abgebrochen = false;
        QString fehler;          // the message of a failed output, naming the person
        QStringList empfaenger;  // one target-list line per PDF made (channels 18, 44, 99)
        QStringList anhaenge;    // the PDF of each recipient (channels 18, 44)
        QStringList dateien;     // every PDF made, also those of a cancelled run that stay
        QList<int> nachweise;    // numbers of the evidence records
    };

    // Where the settlements come from.
    struct Quelle {
        // The result row of the account (KNRSTR, NAME, IHRABRVON, IHRABRBIS).
        std::function<QVariantMap(int knr)> zeile;
        // The prepared settlement of the account; throws with a German text.
        std::function<report::ReportDocument(int knr)> dokument;
        // Before and after the output of a line naming an owner person (eignr > 0):
        // the settlement carries that person's address, and the account its own again.
        std::function<void(int knr, int eignr)> vorher, nachher;
    };

    // What the progress window is told and asked.
    struct Fortschritt {
        std::function<void(const QString& ueberschrift, int maximum)> start;
        std::function<void(const QString& status)> status;
        std::function<void()> weiter;
        std::function<bool()> abgebrochen;
        std::function<void()> ende;
    };

    // The results of a run (NKMASTER) as the source: the row of the account, and a
    // co-owner's address in its address block for his own settlement, the
    // account's own address back afterwards. `dokument` prepares the settlement.
    static Quelle nkmasterQuelle(Database& db, int onr, std::function<report::ReportDocument(int knr)> dokument);
    // The address columns of a result row that a person's address fills.
    static const QStringList& adressSpalten();

    // The results of a house as the output leaves them: kind 2 the owners only.
    static QString ergebnisSql(int art);
    // The target list from result rows (KNRSTR, KBEZ, EMAIL, FAX) by the
    // " Senden an:  " item (0 printer .. 4 fax, e-mail, printer).
    static QStringList zielListeAusErgebnissen(const QList<QVariantMap>& zeilen, int sendenAn);

    Abrechnungsausgabe(Database& db, Quelle quelle);

    // Prints a prepared settlement; false when it did not reach the printer.
    std::function<bool(const report::ReportDocument&)> drucken;
    Fortschritt fortschritt;
    std::function<QDateTime()> uhr = [] { return QDateTime::currentDateTime(); };

    // One unit of work: the evidence records are committed at the end. "Abbrechen"
    // (after the line at hand) or a failed output undoes the run's records, deletes
    // the e-mail and fax files (evidence files stay), leaves no recipients and gives 0.
    Ergebnis ausgeben(const Auftrag& a);

    static QString ueberschrift(int kanal, bool heizkosten);
    static int anzahlFuer(int kanal, const QStringList& ziel);

private:
    Database& m_db;
    Quelle m_quelle;
};

}
