// Template charts of accounts ("Musterkontenrahmen", MUSTERKR with its accounts in
// STAMMKTO and its keys in BUSCHLU/EUSCHLU by MKRNR): the list of a country,
// rename and delete, saving a house's chart as a template and importing a
// template's accounts into a house.
#pragma once
#include <QList>
#include <QString>

namespace domv {

class Database;
class TDM_2;

class Musterkontenrahmen {
public:
    struct Eintrag {
        int mkrnr = 0;
        QString name;
    };

    static const QString kMsgKeinMuster;          // choose mode with an empty list
    static const QString kMsgUmbenennenOhneName;  // rename cancelled
    static const QString kMsgSpeichernHinweis;    // before the name of a new template
    static const QString kMsgSpeichernOhneName;   // that note cancelled
    static const QString kMsgImportFrage;
    static const QString kMsgImportHinweis;
    static const QString kMsgKeineImportiert;

    // Templates 1 to 11 come with the program: they keep their name and stay.
    static bool mitgeliefert(int mkrnr) { return mkrnr >= 1 && mkrnr <= 11; }
    static QString umbenennenVerweigertText(const QString& name);
    static QString loeschenVerweigertText(const QString& name);
    static QString loeschenFrage(const QString& name);
    static QString gespeichertText(const QString& name);
    static QString importiertText(int anzahl);

    explicit Musterkontenrahmen(Database& db);

    QList<Eintrag> liste(int land);
    QString name(int mkrnr);
    // Both throw DbError on failure, with nothing changed; a shipped template is refused (false).
    bool umbenennen(int mkrnr, const QString& name);
    // Removes the template with its accounts and keys.
    bool loeschen(int mkrnr);
    // Saves the expense, income and stock accounts (classes 1, 19, 24, 27) of the
    // house with zero balances and active, and the standard keys of the keys
    // loaded in the global state, as one unit of work. Returns the new number.
    int speichern(TDM_2& dm2, int onr, const QString& name, int land);
    // Takes the template's accounts below 100000 the house lacks, of the side
    // (0 tenants, 1 owners, else both); a first key still named "Frei" in the
    // house takes the template's key. One unit of work with the balance update.
    // Returns the number of accounts taken.
    int importieren(int onr, int mkrnr, int seite);

private:
    Database& m_db;
};

}
