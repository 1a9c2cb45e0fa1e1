#pragma once
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantMap>

namespace domv {

class Dataset;

// What a letter is for, as the letter commands hand it to "TtxTvDlg" and
// "TTVWasDlg": the house, unit and accounts, the owner person, contact and
// insurance (-1 where none), the recipient and output kinds and the switches of
// the run. The recipients dialog holds one and the merge builders read it.
struct Briefkontext {
    // Output kinds (AusgabeArt).
    static constexpr int kDruck = 3;
    static constexpr int kEMail = 18;
    static constexpr int kFax = 44;

    int hausNr = -1;
    int whgNr = -1;
    int bewKnr = -1;
    int eigKnr = -1;
    int eigNr = -1;        // owner person of the context, also the preset owner person
    int kontaktNr = -1;    // contact of the context, also the preset contact
    int versicherungNr = -1;
    int vorlage = -1;

    int empfaengerArt = 1; // report::kEmpfBewohner ... kEmpfEigentuemerliste
    int ausgabeArt = kDruck;
    bool einzelEmpfaenger = false; // the letter is for the context's one recipient

    bool mahnlauf = false;   // dunning run: balances from the dunning table
    // The run's dunning level (the list's level filter: 1 for "Alle Mahnungen"
    // and the first level, 2 and 3 for the others) and its caption, the text of
    // the dunning list's "Anzeigen" choice.
    int mahnstufe = 0;
    QString mahnstufeText;
    bool mahnAlleHaeuser = false;
    bool erhoehung = false;  // increase of payments: amounts from the rows' new values
    bool ausKontakteditor = false;
    QString indexDatumText;  // «B-VPI_Datum» of an index-rent increase
    QString programm;        // external word processor

    // Keys the list windows hand over (contacts' KNR, owner persons' EIGNR), in
    // their order; empty: the builders choose the recipients themselves.
    QList<int> empfaenger;

    // Tenants and owners a list window hands over as the recipients dialog's
    // chosen entries ("H001 B.001.00 Name"); with listenVorgegeben the dialog
    // shows them (none: an empty choice) instead of loading its lists.
    bool listenVorgegeben = false;
    QStringList vorgegebeneEintraege;

    // The dunning run's accounts (ONR, KNR, BETRAG, OPLISTE, MAXMAHNSTUFE),
    // the dunning list's memory table TU2_DM.dxMemDataMahnBewEig; nullptr outside a run.
    const Dataset* mahnTabelle = nullptr;

    // The letter for the context's one owner person.
    bool einzelEigentuemerperson() const { return einzelEmpfaenger && empfaengerArt == 5; }

    // From the field map of the letter commands: ONR, ENR, Vorlage, BewKNR,
    // EigKNR, EigNr, KontaktNr, VersicherungNr, EmpfaengerArt, AusgabeArt,
    // EinzelEmpfaenger, Empfaenger, AusKontakteditor, Mahnmodus, Mahnstufe,
    // Mahnstufenfilter, AlleHaeuser, Erhoehung, IndexDatum, Programm, ListenVorgegeben (the
    // entries as a string list, present even when empty); in a dunning run the dunning
    // table of U2_DM. A missing field keeps its
    // default. The level is Mahnstufenfilter; without it a Mahnstufe given as
    // text ("2. Mahnstufe") counts by its digit.
    static Briefkontext ausFeldern(const QVariantMap& felder);
};

}
