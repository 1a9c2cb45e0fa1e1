#include "crm/CrmEinstellungenRegeln.h"
#include "core/db/Database.h"

namespace domv {

const QString CrmEinstellungenRegeln::kMsgMaxTexte = QStringLiteral("Es können max. 10 Texte pro Gruppe vergeben werden.");

QString CrmEinstellungenRegeln::ampelPruefen(int tageRot, int tageGelb, int tageGruen)
{
    if (tageRot >= tageGelb)
        return QStringLiteral("\"Überfällig\" muss kleiner sein als \"Fällig\". Bitte ändern.");
    if (tageGelb >= tageGruen)
        return QStringLiteral("\"Fällig\" muss kleiner sein als \"Bald fällig\". Bitte ändern.");
    return {};
}

QString CrmEinstellungenRegeln::kategorieVerwendung(Database& db, int kategorieId)
{
    // The tables and their names are fixed; the category is bound.
    const struct {
        const char* tabelle;
        const char* name;
    } tabellen[] = {{"VORGANG", "Vorgänge"}, {"AUFGABE", "Aufgaben"}, {"TERMINE_CRM", "Termine"}, {"ANRUF", "Anrufe"}};
    QString zeilen;
    for (const auto& t : tabellen) {
        const int n = db.scalar(QStringLiteral("select count(*) from %1 where KATEGORIE_ID = :K").arg(QLatin1String(t.tabelle)),
                                {{QStringLiteral("K"), kategorieId}})
                          .toInt();
        if (n > 0)
            zeilen += u'\n' + QString::fromUtf8(t.name) + QStringLiteral(" (%1x)").arg(n);
    }
    if (zeilen.isEmpty())
        return {};
    return QStringLiteral("Die Kategorie ist noch vergeben in: ") + zeilen + QStringLiteral("\n\nund kann deshalb nicht deaktiviert werden.");
}

QString CrmEinstellungenRegeln::minutenPruefen(bool automatisch, double minuten)
{
    if (automatisch && minuten < 2)
        return QStringLiteral("Bitte einen Wert für Minuten größer als 1 eingeben. 10 Minuten empfohlen.");
    return {};
}

QString CrmEinstellungenRegeln::quickTextEintrag(const QString& titel, const QString& text)
{
    QString t = text;
    t.replace(QStringLiteral("\r\n"), QStringLiteral("<br>"));
    t.replace(u'\n', QStringLiteral("<br>"));
    return titel.leftJustified(10, u' ') + t;
}

QString CrmEinstellungenRegeln::quickTextTitel(const QString& eintrag)
{
    return eintrag.left(10).trimmed();
}

QString CrmEinstellungenRegeln::quickTextText(const QString& eintrag)
{
    return eintrag.mid(10).replace(QStringLiteral("<br>"), QStringLiteral("\n"));
}

QString CrmEinstellungenRegeln::quickTextPruefen(const QString& titel, const QString& text)
{
    if (titel.trimmed().isEmpty())
        return QStringLiteral("Bitte einen Titel eingeben.");
    if (titel.size() > 10)
        return QStringLiteral("Der Titel stellt ein Kürzel für die Auswahl des einzufügenden Textes dar und kann max. 10 Zeichen betragen. "
                              "Bitte Titel kürzen.");
    if (text.isEmpty())
        return QStringLiteral("Bitte einen Text eingeben.");
    return {};
}

QStringList CrmEinstellungenRegeln::quickTextZeilen(const QStringList& email, const QStringList& anrufe, const QStringList& vorgaenge)
{
    QStringList zeilen;
    const QStringList* gruppen[] = {&email, &anrufe, &vorgaenge};
    for (int g = 0; g < 3; ++g)
        for (const QString& e : *gruppen[g])
            if (e != QLatin1String(" "))
                zeilen << QString::number(g + 1) + e;
    return zeilen;
}

QString CrmEinstellungenRegeln::erinnerungsTonDatei(const QString& datenPfad, int nr)
{
    return datenPfad + QStringLiteral("Erinnerung %1.wav").arg(nr, 2, 10, QLatin1Char('0'));
}

QString CrmEinstellungenRegeln::portPruefen(int port)
{
    return port > 0 ? QString() : QStringLiteral("Bitte einen Port größer als 0 eingeben (Allgemeines).");
}

}
