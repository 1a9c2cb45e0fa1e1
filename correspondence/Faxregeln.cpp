#include "correspondence/Faxregeln.h"

namespace domv::Faxregeln {

QString faxnummer(const QString& ziffern, int land)
{
    if (!ziffern.startsWith(u'0') || ziffern.startsWith(QStringLiteral("00")))
        return ziffern;
    const QString vorwahl = land == 2 ? QStringLiteral("0043") : land == 3 ? QStringLiteral("0041") : QStringLiteral("0049");
    return vorwahl + ziffern.mid(1);
}

QString faxAdresse(const QString& eintrag, const QString& server, int land)
{
    const QString kenn = QStringLiteral("<Fax: ");
    const int ab = eintrag.indexOf(kenn);
    if (ab < 0)
        return {};
    QString ziffern;
    for (int i = ab + int(kenn.size()); i < eintrag.size() && eintrag[i] != u'>'; ++i)
        if (eintrag[i] >= u'0' && eintrag[i] <= u'9')
            ziffern += eintrag[i];
    if (ziffern.isEmpty())
        return {};
    const QString s = server.trimmed();
    return faxnummer(ziffern, land) + (s.startsWith(u'@') ? s : u'@' + s);
}

QString absenderEintrag(const QString& name, const QString& firma, const QString& mailAbsender, const QString& faxServer)
{
    QString t = name;
    if (!firma.trimmed().isEmpty())
        t += u' ' + firma;
    return t + QStringLiteral(" (über <") + mailAbsender + QStringLiteral("> an Fax-Server @") + faxServer + u')';
}

QString adresseAusAbsender(const QString& absender)
{
    const int ab = absender.indexOf(QStringLiteral(" <"));
    if (ab < 0)
        return {};
    const int bis = absender.indexOf(u'>', ab + 2);
    return bis < 0 ? QString() : absender.mid(ab + 2, bis - ab - 2);
}

}
