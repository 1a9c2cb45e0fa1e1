#include "heatingcosts/ArgeDatei.h"

#include "core/FileWrite.h"
#include "core/Messages.h"
#include "core/TVars.h"
#include "core/db/Win1252.h"

#include <QFileInfo>

namespace domv {

ArgeDatei::ArgeDatei(Uhr uhr) : m_uhr(std::move(uhr))
{
    if (!m_uhr)
        m_uhr = [] { return QDateTime::currentDateTime(); };
}

bool ArgeDatei::neuStd()
{
    return Vars && Vars->DveximNeuStd;
}

QString ArgeDatei::zeitstempel() const
{
    return m_uhr().toString(QStringLiteral("yyyyMMddHHmm"));
}

QString ArgeDatei::nameBK() const
{
    return neuStd() ? QStringLiteral("DTK302_") + zeitstempel() + QStringLiteral(".DAT") : QStringLiteral("ZAVORO");
}

QString ArgeDatei::nameML() const
{
    return neuStd() ? QStringLiteral("DTM302_") + zeitstempel() + QStringLiteral(".DAT") : QStringLiteral("DTTECE");
}

QString ArgeDatei::exportOrdner()
{
    return UserDatenPfad + QStringLiteral("Export/");
}

ArgeDatei::Dialog ArgeDatei::aSaetzeOeffnen()
{
    return {QStringLiteral("2. A-Sätze einlesen :"),
            neuStd() ? QStringLiteral("A-Satz (DTA302_*.DAT)") : QStringLiteral("DTTECA (DTTECA)")};
}

ArgeDatei::Dialog ArgeDatei::dSaetzeOeffnen()
{
    return {QStringLiteral("D-Sätze einlesen :"),
            neuStd() ? QStringLiteral("D-Satz (DTD302_*.DAT)") : QStringLiteral("DTTECD (DTTECD)")};
}

ArgeDatei::Dialog ArgeDatei::wSaetzeOeffnen()
{
    // Edition 3.02 has no W records; its results come in the D file.
    return {QStringLiteral("W-Sätze einlesen :"), QStringLiteral("DTTECW (DTTECW)")};
}

QByteArray ArgeDatei::inhalt(const QStringList& zeilen)
{
    QByteArray out;
    for (const QString& z : zeilen) {
        out += win1252::encode(z);
        out += "\r\n";
    }
    return out;
}

ArgeDatei::Ergebnis ArgeDatei::schreiben(const QString& pfad, const QStringList& zeilen, QString* fehler)
{
    if (QFileInfo::exists(pfad)
        && MsgDlg(kMsgErsetzen, MsgKind::Confirmation, MsgButton::Yes | MsgButton::No | MsgButton::Cancel) != mrYes)
        return Ergebnis::NichtErsetzt;
    if (!FileWrite::replaceFile(pfad, inhalt(zeilen), fehler))
        return Ergebnis::Fehler;
    return Ergebnis::Geschrieben;
}

}
