#pragma once
#include <QString>

namespace domv {

// The main window's letters: started for the current unit ("Textverarbeitung",
// "Brief", the application menu's "Textverarbeitung starten", the follow-up
// actions 12 and 20 to 22, and the recently used documents) or for a given
// recipient (the CRM, the lists). The user's setting decides the word
// processor: the built-in one ("TtxTvDlg") or the external program ("TTVWasDlg").

// A letter for the current unit TVars.AktENR of the current house. zuletzt: -1,
// or the index of a recently used document (a template number, or the file of
// the external word processor, which then skips its document dialog).
// kontoGewaehlt: a follow-up action runs for the person account
// TVars.GewaehltKNR chosen in another window, which decides the recipient.
void TextverarbeitungAktWohnung(int zuletzt, bool kontoGewaehlt);

// A letter for one recipient of the given kind (EinzelEmpfaenger), or, with
// einzelEmpfaenger false, for the recipients chosen in the recipients dialog.
void TextverarbeitungStarten(int haus, int wohnung, int bewKnr, int eigKnr, int eigNr, int kontaktNr, int empfaengerArt,
                             bool einzelEmpfaenger = true);

// The circular letter about raised payments (the rent increase, the index rents)
// for the house, the current unit and the account knr: the recipients dialog in
// its increase mode offers the accounts marked by DRUCKWAS; eigentuemer: owners
// instead of tenants; indexDatum: the index month of an index-rent adjustment.
void ErhoehungRundschreiben(int haus, int knr, bool eigentuemer, const QString& indexDatum);

}
