#include "correspondence/NachweisTermin.h"

#include "core/db/Database.h"
#include "core/db/UnitOfWork.h"

namespace domv {

namespace NachweisTerminHooks {
TerminEintragen& terminEintragen()
{
    static TerminEintragen h("nachweisTerminEintragen");
    return h;
}
}

QString terminKontoSpalte(int knr)
{
    if (knr == 0)
        return {};
    if (knr <= 99999)
        return QStringLiteral("KKNR");
    if (knr <= 200000)
        return QStringLiteral("BKNR");
    return QStringLiteral("EKNR");
}

int terminDirektEintragen(Database& db, const NachweisTermin& t)
{
    const int nr = int(db.genId(QStringLiteral("TERMINE_CRM_ID_GEN")));
    const QString spalte = terminKontoSpalte(t.knr);
    auto konto = [&](const char* s) { return spalte == QLatin1String(s) ? QVariant(t.knr) : QVariant(); };
    db.execute(QStringLiteral("insert into TERMINE_CRM (NR, BEGINNT_AM, ENDET_AM, BETREFF, KKNR, BKNR, EKNR, ONR, IDM1, "
                              "STATUS, PRIORITAET, NOTIZ, ERFASST, ERFASST_ID) values (:NR, :B, :E, :BETREFF, :KKNR, :BKNR, "
                              ":EKNR, :ONR, :IDM1, 0, 0, :NOTIZ, :ERFASST, :IDM1)"),
               {{QStringLiteral("NR"), nr},
                {QStringLiteral("B"), t.beginn},
                {QStringLiteral("E"), t.beginn.addSecs(60 * 60)},
                {QStringLiteral("BETREFF"), t.betreff},
                {QStringLiteral("KKNR"), konto("KKNR")},
                {QStringLiteral("BKNR"), konto("BKNR")},
                {QStringLiteral("EKNR"), konto("EKNR")},
                {QStringLiteral("ONR"), t.onr != 0 ? QVariant(t.onr) : QVariant()},
                {QStringLiteral("IDM1"), t.mitarbeiterId},
                {QStringLiteral("NOTIZ"), t.notiz},
                {QStringLiteral("ERFASST"), t.erfasstAm()}});
    return nr;
}

int nachweisAlsTermin(Database& db, const NachweisTermin& t)
{
    UnitOfWork uow(db);
    auto& hook = NachweisTerminHooks::terminEintragen();
    const int nr = hook.installiert() ? hook(db, t) : terminDirektEintragen(db, t);
    uow.commit();
    return nr;
}

}
