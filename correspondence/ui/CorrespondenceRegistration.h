#pragma once

#include <QString>
#include <QVariantMap>

class QWidget;

namespace domv {

namespace report {
struct AbrechnungsVersand;
}

// Called once at start after the data modules exist: the merge loops of the
// letters show their progress in the window "Bitte warten..." (with
// "&Abbruch") from six recipients on.
//
// The evidence dialog of output runs is "TNachweisExpDlg" in the window registry for
// the subsystems built before this one (the reserves' PDF statements). In: "Betreff",
// "Bemerkung", "Anzahl" (recipients), "Dateiformat" (show the format choice, default
// true), "Internet" (show the portal box), "NurLesen" (subject and remark fixed). Out
// after "&Weiter": "Datum", "Wotag", "Bearbeiter", "Betreff", "Bemerkung",
// "OrdnerNr", "Internet", "Endung", "Dateiname", "Format". The dialog is made once
// and keeps the last values for the next run.
//
// The preview's "E-Mail" and "Fax" (hook berichtSenden) run the recipients dialog,
// the e-mail or fax dialog and the send loop for the PDF.
//
// The settlements' distribution window sends through the hook abrechnungenSenden:
// the e-mail (18) or fax (44) dialog, captioned with the title, for the entries
// ("B.001.00 Name <address>" or "H001 B.001.00 Name <address>", for faxes
// "… <Fax: number>") with the file of each entry at the same position; the house
// names the placeholders and the records. Its own evidence panel stays hidden
// (the window files the evidence of every settlement itself). True when every
// message went out; false on cancel or at the first failure (the messages are shown).
//
// The built-in word processor is "TtxTvDlg": a letter for the letter context of the
// field map (Briefkontext::ausFeldern), or, with the field "Datei", that file edited.
// The external one is "TTVWasDlg": the same context with the program "Programm"
// and optionally the document "Dokument" (its dialog is then skipped).
// "TextverarbeitungStarten" is the letter for one recipient (in: ONR, ENR, BewKNR,
// EigKNR, EigNr, KontaktNr, EmpfaengerArt), in the word processor of the user's
// setting. The command "Textverarbeitung1Click" writes a letter for the current
// unit; its modus is -1 or the index of a recently used document.
//
// The evidence list "TNwListDlg" (command "Nachweise1Click" for the current house): in
// ONR (-1 all houses), KNR (tenant or owner account), EigNr and KontaktNr (-1 when
// that assignment is not active, 0 none chosen), GNR (an equipment item) and Neu (a
// new record at once, the list not shown). "TNWDlg" edits the record NR the shared
// evidence dataset stands on (the global search; OBJEKT and KNR give the choices).
// The preview's export (hook nachweisErfassen) files its file as a new record.
void registerCorrespondence(QWidget* mainWindow);

// The openers behind "TNwListDlg", "TNWDlg" and the hook nachweisErfassen.
bool nachweislisteOeffnen(QWidget* parent, const QVariantMap& fields);
bool nachweisBearbeitenOeffnen(QWidget* parent, const QVariantMap& fields);
bool nachweisFuerDateiOeffnen(QWidget* parent, const QString& datei, int onr);
// The registry's opener of "TNachweisExpDlg" (the dialog parented to `haupt`).
bool nachweisExpOeffnen(QWidget* haupt, QVariantMap& fields);
// The preview's sending: the recipients of the kind for the house, then the send loop.
bool sendToRecipientsOeffnen(QWidget* parent, const QString& dokument, int kanal, int empfaengerArt, int onr);
// The settlements' sending behind the hook abrechnungenSenden; `gesendet` the number sent.
bool sendAbrechnungenOeffnen(QWidget* parent, const report::AbrechnungsVersand& versand, int& gesendet);

}
