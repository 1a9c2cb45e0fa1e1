#include "crm/CrmVorgangMails.h"
#include "crm/MailOrdnerAktionen.h"
#include "crm/MailSeite.h"

namespace domv {

namespace {

QList<int> zeilenVon(const MailStore::Index& index, const QStringList& msgIds)
{
    QList<int> zeilen;
    for (int z = 0; z < index.anzahl(); ++z)
        if (msgIds.contains(index.wert(z, QStringLiteral("MSG_ID"))))
            zeilen << z;
    return zeilen;
}

}

QList<int> CrmVorgangMails::zeilenDesVorgangs(const MailStore::Index& index, int vorgangId)
{
    QList<int> zeilen;
    const QString id = QString::number(vorgangId);
    for (int z = 0; z < index.anzahl(); ++z)
        if (index.wert(z, QStringLiteral("VORGANG_ID")).trimmed() == id)
            zeilen << z;
    return zeilen;
}

bool CrmVorgangMails::loeschen(const QString& wurzel, const QString& ordner, const QStringList& msgIds)
{
    const QString pfad = MailStore::ordnerPfad(wurzel, ordner);
    MailStore::Index index;
    index.laden(pfad + MailStore::kIndexDatei);
    const QList<int> zeilen = zeilenVon(index, msgIds);
    if (zeilen.isEmpty())
        return true;
    const QString relativ = QString(ordner).replace(u'\\', u'/');
    MailOrdnerAktionen::Loeschen(wurzel, ordner, index, zeilen, relativ == MailStore::kPapierkorb, relativ == MailStore::kPosteingang);
    return index.speichern(pfad + MailStore::kIndexDatei);
}

bool CrmVorgangMails::verknuepfungEntfernen(const QString& wurzel, const QString& ordner, const QStringList& msgIds)
{
    const QString pfad = MailStore::ordnerPfad(wurzel, ordner);
    MailStore::Index index;
    index.laden(pfad + MailStore::kIndexDatei);
    const QList<int> zeilen = zeilenVon(index, msgIds);
    for (int z : zeilen)
        index.setzen(z, QStringLiteral("VORGANG_ID"), QString());
    if (!zeilen.isEmpty() && !index.speichern(pfad + MailStore::kIndexDatei))
        return false;
    // The file's header too: a reorganisation reads the link back from it.
    for (const QString& id : msgIds)
        MailSeite::SaveCrmHeader(pfad + id + QStringLiteral(".msg"), QStringLiteral("VORGANG_ID"), -1);
    return true;
}

}
