#include "heatingcosts/Abrechnungsfirmen.h"

#include "core/db/Database.h"
#include "core/db/UnitOfWork.h"

#include <stdexcept>

namespace domv {

Abrechnungsfirmen::Abrechnungsfirmen(Database& db)
    : m_db(db)
    , m_firmen(db, QStringLiteral("VXAbrFirmIBDataSet"), QStringLiteral("select * from ABRFIRM order by ID"),
               QStringLiteral("ABRFIRM"), {QStringLiteral("ID")})
    , m_standard(db, QStringLiteral("VXAbrFirmStandardIBQuery"),
                 QStringLiteral("select * from ABRFIRM where STANDARD = 'J' order by ID"))
{
    m_firmen.setCaption(QStringLiteral("KUNDENNR"), QStringLiteral("KundenNr"));
    m_firmen.setCaption(QStringLiteral("FIRMA"), QStringLiteral("Firma"));
    m_firmen.setCaption(QStringLiteral("STR"), QStringLiteral("Strasse"));
    m_firmen.setCaption(QStringLiteral("ORT"), QStringLiteral("Ort"));
    m_firmen.setCaption(QStringLiteral("TEL"), QStringLiteral("Tel"));
    m_firmen.setCaption(QStringLiteral("FAX"), QStringLiteral("Fax"));
    m_firmen.setCaption(QStringLiteral("MAIL"), QStringLiteral("Mail"));
    m_firmen.setCaption(QStringLiteral("STANDARD"), QStringLiteral("Standard"));
}

void Abrechnungsfirmen::oeffnen()
{
    if (m_firmen.isOpen())
        m_firmen.refresh();
    else
        m_firmen.open();
    m_standard.close();
    m_standard.open();
}

void Abrechnungsfirmen::schliessen()
{
    m_firmen.close();
    m_standard.close();
}

void Abrechnungsfirmen::neuLesen()
{
    if (m_firmen.isOpen()) {
        const QVariant id = m_firmen.isEmpty() ? QVariant() : m_firmen.value(QStringLiteral("ID"));
        m_firmen.refresh();
        if (id.isValid())
            m_firmen.locate(QStringLiteral("ID"), id);
    }
    if (m_standard.isOpen()) {
        m_standard.close();
        m_standard.open();
    }
}

namespace {

std::optional<Abrechnungsfirma> lesen(Database& db, const QString& sql, const SqlParams& p)
{
    Dataset d(db, QStringLiteral("AbrFirma"), sql);
    for (auto it = p.begin(); it != p.end(); ++it)
        d.setParam(it.key(), it.value());
    d.open();
    if (d.isEmpty())
        return std::nullopt;
    Abrechnungsfirma f;
    f.id = d.value(QStringLiteral("ID")).toInt();
    f.firma = d.text(QStringLiteral("FIRMA"));
    f.str = d.text(QStringLiteral("STR"));
    f.ort = d.text(QStringLiteral("ORT"));
    f.tel = d.text(QStringLiteral("TEL"));
    f.fax = d.text(QStringLiteral("FAX"));
    f.mail = d.text(QStringLiteral("MAIL"));
    f.kundenNr = d.text(QStringLiteral("KUNDENNR"));
    f.standard = d.text(QStringLiteral("STANDARD"));
    return f;
}

}

std::optional<Abrechnungsfirma> Abrechnungsfirmen::laden(int id)
{
    return lesen(m_db, QStringLiteral("select * from ABRFIRM where ID = :ID"), {{QStringLiteral("ID"), id}});
}

std::optional<Abrechnungsfirma> Abrechnungsfirmen::standardFirma()
{
    return lesen(m_db, QStringLiteral("select first 1 * from ABRFIRM where STANDARD = 'J' order by ID"), {});
}

bool Abrechnungsfirmen::adresseVollstaendig(const Abrechnungsfirma& f)
{
    return !f.firma.trimmed().isEmpty() && !f.str.trimmed().isEmpty() && !f.ort.trimmed().isEmpty();
}

int Abrechnungsfirmen::speichern(const Abrechnungsfirma& f)
{
    if (!adresseVollstaendig(f))
        throw std::runtime_error(kMsgAdresse.toStdString());
    auto leer = [](const QString& s) { return s.isEmpty() ? QVariant() : QVariant(s); };
    SqlParams p{{QStringLiteral("FIRMA"), f.firma},     {QStringLiteral("STR"), f.str},
                {QStringLiteral("ORT"), f.ort},         {QStringLiteral("TEL"), leer(f.tel)},
                {QStringLiteral("FAX"), leer(f.fax)},   {QStringLiteral("MAIL"), leer(f.mail)},
                {QStringLiteral("KUNDENNR"), leer(f.kundenNr)}};
    UnitOfWork uow(m_db);
    int id = f.id;
    if (id < 0) {
        id = int(m_db.genId(QStringLiteral("ABRFIRM_ID_GEN")));
        p.insert(QStringLiteral("ID"), id);
        m_db.execute(QStringLiteral("insert into ABRFIRM (ID, FIRMA, STR, ORT, TEL, FAX, MAIL, KUNDENNR) "
                                    "values (:ID, :FIRMA, :STR, :ORT, :TEL, :FAX, :MAIL, :KUNDENNR)"),
                     p);
    } else {
        p.insert(QStringLiteral("ID"), id);
        m_db.execute(QStringLiteral("update ABRFIRM set FIRMA = :FIRMA, STR = :STR, ORT = :ORT, TEL = :TEL, FAX = :FAX, "
                                    "MAIL = :MAIL, KUNDENNR = :KUNDENNR where ID = :ID"),
                     p);
    }
    uow.commit();
    neuLesen();
    if (m_firmen.isOpen())
        m_firmen.locate(QStringLiteral("ID"), id);
    return id;
}

void Abrechnungsfirmen::alsStandard(int id)
{
    UnitOfWork uow(m_db);
    m_db.execute(QStringLiteral("update ABRFIRM set STANDARD = 'N'"));
    m_db.execute(QStringLiteral("update ABRFIRM set STANDARD = 'J' where ID = :ID"), {{QStringLiteral("ID"), id}});
    uow.commit();
    neuLesen();
}

void Abrechnungsfirmen::loeschen(int id)
{
    UnitOfWork uow(m_db);
    m_db.execute(QStringLiteral("delete from ABRFIRM where ID = :ID"), {{QStringLiteral("ID"), id}});
    uow.commit();
    neuLesen();
}

}
