#pragma once
#include "core/HauptfensterDienste.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantMap>

namespace domv {

class TSerienBrForm;

namespace report {
struct EvidenceRecord;
}

// The rules of starting a letter without widgets: which accounts and recipients
// a letter for the current unit is for, and for an external word processor the
// folder of its documents, the documents listed, the recently used documents,
// the program start and the evidence records of the letters.
namespace Briefstart {

// The accounts of a letter for unit `enr` and the recipient kind (1 tenants, 2 owners).
struct Konten {
    int bewKnr = -1;
    int eigKnr = -1;
    int empfaengerArt = 1;
    bool operator==(const Konten&) const = default;
};
// While a person account chosen in another window is handed over (kontextAktiv),
// that account decides: below 200000 the tenant's, else the owner's. Otherwise
// both accounts of the unit, for the owners in a pure owners' association
// (objektArt 1) and for the tenants everywhere else.
Konten kontenDerWohnung(int enr, int objektArt, bool kontextAktiv, int gewaehltKnr);

// The folder the document dialog starts in: the stored one, else the folder
// above the per-user data folder (".../Domvira/Daten/" gives ".../Domvira/").
QString startOrdner(const QString& gespeichert, const QString& userDatenPfad);

// A document of the folder with its modification time.
struct Dokument {
    QString name;
    QDateTime geaendert;
};
// The files "*.doc", "*.docx" and "*.dot" of the folder (any case), newest first;
// none for an empty or missing folder.
QList<Dokument> dokumente(const QString& ordner);

// The external word processor's recently used documents keep nine entries (the
// full path and the name); a document used again moves to the top.
inline constexpr int kZuletztMax = 9;
void zuletztVerwenden(QList<ZuletztDokument>& liste, const QString& pfad, const QString& name);
// The same on the main window's lists (nothing happens without them).
void zuletztVerwenden(const QString& pfad, const QString& name);

// "Fehlercode " + code + ". Textverarbeitung konnte nicht gestartet werden. …"
QString startFehlerText(const QString& code);
// Starts the program itself (never a shell) on its own, with the document as its
// one argument, without a document alone. A path that is not an executable file
// is refused. False with the error code in `fehler` when it did not start.
bool programmStarten(const QString& programm, const QString& dokument, QString& fehler);

// One evidence record per chosen entry, in order, with the values the evidence
// dialog gave ("Datum", "Bearbeiter", "Betreff", "Bemerkung", "OrdnerNr"); the
// links by recipient kind as the send loops make them (row i for entry i).
QList<report::EvidenceRecord> nachweise(int empfaengerArt, const QStringList& eintraege, const TSerienBrForm& form,
                                        const QVariantMap& werte);

}
}
