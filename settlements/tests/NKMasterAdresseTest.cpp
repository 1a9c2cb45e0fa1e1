// The address block and letter salutation of a settlement result, and the name
// column of the former tenants' list.
#include "settlements/tests/SettlementsFixture.h"

namespace domv::test {
namespace {

struct Adressfall {
    const char* was;
    QVariantMap person;
    QVariantMap erwartet; // columns that must have exactly these values
    QStringList fehlt;    // columns that must not be written
};

QVariantMap personRow(std::initializer_list<std::pair<const char*, const char*>> werte)
{
    QVariantMap m{{QStringLiteral("STR"), QStringLiteral("Gartenweg 3")}, {QStringLiteral("PLZORT"), QStringLiteral("80331 München")}};
    for (const auto& [k, v] : werte)
        m.insert(QLatin1String(k), QString::fromUtf8(v));
    return m;
}

TEST(NKMasterAdresse, CouplesCompaniesAndSinglePersons)
{
    const Adressfall faelle[] = {
        {"a man, then a woman: the woman first",
         personRow({{"ANREDE", "Herr"}, {"VNAME", "Hans"}, {"NAME", "Meier"}, {"BRIEFAN", "Sehr geehrter Herr"},
                    {"ANREDE2", "Frau"}, {"TITEL2", "Dr."}, {"VNAME2", "Eva"}, {"NAME2", "Meier"}, {"BRIEFAN2", "Sehr geehrte Frau"}}),
         {{QStringLiteral("ADR_1"), QStringLiteral("Frau Dr. Eva Meier")},
          {QStringLiteral("ADR_2"), QStringLiteral("Herr Hans Meier")},
          {QStringLiteral("BRIEF_ANREDE"), QStringLiteral("Sehr geehrte Frau Meier, sehr geehrter Herr Meier,")},
          {QStringLiteral("ANREDE"), QStringLiteral("Herr und Frau")},
          {QStringLiteral("NAME"), QStringLiteral("Hans Meier")},
          {QStringLiteral("NAME_2"), QStringLiteral("Eva Meier")},
          {QStringLiteral("STRASSE"), QStringLiteral("Gartenweg 3")},
          {QStringLiteral("PLZ_ORT"), QStringLiteral("80331 München")}},
         {}},
        {"two men: the first stays first, the second salutation lowered",
         personRow({{"ANREDE", "Herr"}, {"NAME", "Berg"}, {"BRIEFAN", "Sehr geehrter Herr"}, {"ANREDE2", "Herr"}, {"NAME2", "Tal"},
                    {"BRIEFAN2", "Sehr geehrter Herr"}}),
         {{QStringLiteral("ADR_1"), QStringLiteral("Herr Berg")},
          {QStringLiteral("ADR_2"), QStringLiteral("Herr Tal")},
          {QStringLiteral("BRIEF_ANREDE"), QStringLiteral("Sehr geehrter Herr Berg, sehr geehrter Herr Tal,")}},
         {}},
        {"a man and a second person without salutations",
         personRow({{"ANREDE", "Herr"}, {"NAME", "Berg"}, {"BRIEFAN", "Sehr geehrter Herr"}, {"NAME2", "Tal"}}),
         {{QStringLiteral("BRIEF_ANREDE"), QStringLiteral("Sehr geehrter Herr Berg,  Tal,")},
          {QStringLiteral("ANREDE"), QStringLiteral("Herr und ")}},
         {}},
        {"two women: the second letter salutation lowered",
         personRow({{"ANREDE", "Frau"}, {"NAME", "Roth"}, {"BRIEFAN", "Sehr geehrte Frau"}, {"NAME2", "Weiß"}, {"BRIEFAN2", "Sehr geehrte Frau"}}),
         {{QStringLiteral("BRIEF_ANREDE"), QStringLiteral("Sehr geehrte Frau Roth, sehr geehrte Frau Weiß,")}},
         {}},
        {"two persons without salutations",
         personRow({{"NAME", "Roth"}, {"NAME2", "Weiß"}}),
         {{QStringLiteral("ANREDE"), QString()}, {QStringLiteral("ADR_1"), QStringLiteral("Roth")}},
         {}},
        {"a company",
         personRow({{"NAME", "Bau GmbH"}, {"BRIEFAN", "Sehr geehrte Damen und Herren"}}),
         {{QStringLiteral("BRIEF_ANREDE"), QStringLiteral("Sehr geehrte Damen und Herren,")},
          {QStringLiteral("ADR_1"), QString()},
          {QStringLiteral("ADR_2"), QStringLiteral("Bau GmbH")},
          {QStringLiteral("NAME"), QStringLiteral("Bau GmbH")}},
         {QStringLiteral("NAME_2")}},
        {"a company whose salutation has its comma",
         personRow({{"NAME", "Bau GmbH"}, {"BRIEFAN", "Sehr geehrte Damen und Herren,"}}),
         {{QStringLiteral("BRIEF_ANREDE"), QStringLiteral("Sehr geehrte Damen und Herren,")}},
         {}},
        {"a woman whose letter salutation is empty",
         personRow({{"ANREDE", "Frau"}, {"NAME", "Becker"}}),
         {{QStringLiteral("BRIEF_ANREDE"), QStringLiteral("Sehr geehrte Frau Becker,")}},
         {}},
        {"a man and a woman whose letter salutations are empty",
         personRow({{"ANREDE", "Herr"}, {"NAME", "Meier"}, {"ANREDE2", "Frau"}, {"NAME2", "Roth"}}),
         {{QStringLiteral("BRIEF_ANREDE"), QStringLiteral("Sehr geehrte Frau Roth, sehr geehrter Herr Meier,")}},
         {}},
        {"no salutation at all",
         personRow({{"NAME", "Becker"}}),
         {{QStringLiteral("BRIEF_ANREDE"), QStringLiteral("Sehr geehrte Damen und Herren,")}},
         {}},
        {"one person without first name",
         personRow({{"ANREDE", "Frau"}, {"TITEL", "Prof."}, {"NAME", "Lenz"}, {"BRIEFAN", "Sehr geehrte Frau"}}),
         {{QStringLiteral("NAME"), QStringLiteral("Lenz")},
          {QStringLiteral("ADR_1"), QStringLiteral("Frau Prof.")},
          {QStringLiteral("ADR_2"), QStringLiteral("Lenz")},
          {QStringLiteral("ANREDE"), QStringLiteral("Frau Prof.")},
          {QStringLiteral("BRIEF_ANREDE"), QStringLiteral("Sehr geehrte Frau Lenz,")}},
         {QStringLiteral("NAME_2")}},
    };
    for (const Adressfall& f : faelle) {
        QVariantMap m;
        TMain_DM::FillNKMasterAddress(f.person, m);
        for (auto it = f.erwartet.cbegin(); it != f.erwartet.cend(); ++it)
            EXPECT_EQ(m.value(it.key()).toString().toStdString(), it.value().toString().toStdString()) << f.was << ": " << it.key().toStdString();
        for (const QString& spalte : f.fehlt)
            EXPECT_FALSE(m.contains(spalte)) << f.was << ": " << spalte.toStdString();
    }
}

class FruehereMieterListe : public SettlementsTest {};

TEST_F(FruehereMieterListe, ShowsNameAndFirstNameAsOneColumn)
{
    haus(1, 0);
    db().execute(QStringLiteral("insert into WOHNUNG (ONR, ENR, EBEZ) values (1, 1, 'EG links')"));
    db().execute(QStringLiteral("update or insert into BEWOHNER (ONR, ENR, KNR, BNAME, BVNAME) values (1, 1, 100101, 'Acker', 'Anna') matching (ONR, KNR)"));
    Dataset& q = dm->AltPIBQuery;
    const QString sql = q.selectSql();
    q.setParam(QStringLiteral("IONR"), 1);
    q.open();
    ASSERT_EQ(q.recordCount(), 1);
    EXPECT_EQ(q.value(QStringLiteral("Name")).toString(), QStringLiteral("Acker Anna"));
    EXPECT_EQ(q.value(QStringLiteral("HName")).toString(), QStringLiteral("Acker"));
    EXPECT_EQ(q.selectSql(), sql);
    q.close();
}

}
}
