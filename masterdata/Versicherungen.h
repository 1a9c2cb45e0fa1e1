#pragma once
#include <QString>
#include <QStringList>
#include <QVariant>

namespace domv {

class Database;

// The insurance contracts of a house (VERSICHERUNG): kind, insurer (a contact),
// numbers, dates, yearly premium and notes. Deleting a house deletes its
// contracts (cascading key); a contact that insures a contract cannot be deleted.
namespace Versicherungen {

// The contracts of the houses :ONR1..:ONR2 with their insurer's name and numbers
// and the display text VERSICHERER.
extern const char* const kSelectListe;
// One contract by ID.
extern const char* const kSelectEinzeln;

extern const QString kMsgVersichererFehlt;
extern const QString kMsgArtFehlt;
extern const QString kMsgObjektWaehlen;

// The kinds offered: the lines of STATUS.VERSICHERUNGEN.
QStringList arten(Database& db);

// The insurer text after choosing a contact: name, " ,", contact person,
// ", Tel. ", telephone, ", Fax ", fax; every part, also empty ones.
QString versichererText(const QString& name, const QString& ansprech, const QString& tel1, const QString& fax);

// The save check in its order: the insurer first, then the kind. Empty when both are there.
QString pruefen(const QVariant& kontaktNr, const QString& art);

// The question before deleting: kind, a blank, policy number, " wirklich löschen?".
QString loeschenFrage(const QString& art, const QString& nr);
void loeschen(Database& db, int id);

}
}
