#include "settlements/ui/TVersDatDlg.h"
#include "core/Messages.h"
#include "core/TVars.h"
#include "core/WindowRegistry.h"
#include "core/db/Database.h"
#include "core/db/UnitOfWork.h"
#include "masterdata/ui/Datumsfeld.h"
#include "masterdata/ui/Fensterteile.h"
#include "reserves/Eigentuemerauswahl.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTime>
#include <QVBoxLayout>

namespace domv {

namespace {
const QString kKeineZahl = QStringLiteral("Bitte geben Sie eine positive Zahl ein, die grösser als 0 ist.");

// "" for an empty field, the time for "hh:mm", invalid otherwise
QTime zeitAusText(const QString& text, bool& ok)
{
    const QString t = text.trimmed();
    ok = true;
    if (t.isEmpty() || t == QLatin1String(":"))
        return {};
    const QTime z = QTime::fromString(t, QStringLiteral("H:mm"));
    ok = z.isValid();
    return z;
}
}

TVersDatDlg::TVersDatDlg(Database& db, int onr, int vernr, QWidget* parent)
    : QDialog(parent)
    , m_db(db)
    , m_onr(onr)
    , m_vernr(vernr)
{
    setObjectName(QStringLiteral("VersDatDlg"));
    setWindowTitle(QStringLiteral("Versammlungsdaten"));
    auto* bar = new QHBoxLayout;
    m_ok = Fensterteile::barButton(bar, this, QStringLiteral("OKBtn"), QStringLiteral("&Speichern"), QKeySequence(QStringLiteral("Ctrl+S")));
    m_abbruch = Fensterteile::barButton(bar, this, QStringLiteral("CancelBtn"), QStringLiteral("&Abbruch"), QKeySequence(QStringLiteral("Ctrl+A")));
    m_teilnehmerBtn =
        Fensterteile::barButton(bar, this, QStringLiteral("TeilnehmerBtn"), QStringLiteral("&Teilnehmer"), QKeySequence(QStringLiteral("Ctrl+T")));
    bar->addStretch();

    auto edit = [this](const char* name, int laenge) { return Fensterteile::edit(this, QString::fromLatin1(name), laenge); };
    auto wert = [this](const char* name) {
        auto* l = new QLabel(this);
        l->setObjectName(QString::fromLatin1(name));
        l->setMinimumWidth(300);
        return l;
    };
    m_nummer = edit("VERNR", 5);
    m_art = edit("VERART", 50);
    m_onrLabel = wert("ONRLabel");
    m_obez = wert("OBEZLabel");
    m_ostr = wert("OSTRASSELabel");
    m_oplzort = wert("OPLZORTLabel");
    m_verstr = edit("VERSTR", 40);
    m_verplzort = edit("VERPLZORT", 40);
    m_verbez = edit("VERBEZ", 40);
    m_datum = new Datumsfeld(this);
    m_datum->setObjectName(QStringLiteral("cxDBDateEdit1"));
    m_zeit = edit("VERZEIT", 5);
    m_zeit->setPlaceholderText(QStringLiteral("hh:mm"));
    m_vlname = edit("VLNAME", 100);
    m_pfname = edit("PFNAME", 100);
    m_verteiler = edit("VERTEILER", 50);
    m_schluessel = new QComboBox(this);
    m_schluessel->setObjectName(QStringLiteral("USCHLCBox"));

    auto* nummer = new QHBoxLayout;
    m_nummer->setMaximumWidth(80);
    nummer->addWidget(m_nummer);
    nummer->addWidget(new QLabel(QStringLiteral("."), this));
    nummer->addWidget(m_art, 1);
    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Versammlungsnummer:"), nummer);
    form->addRow(QStringLiteral("Objektnummer:"), m_onrLabel);
    form->addRow(QStringLiteral("Objektbezeichnung:"), m_obez);
    form->addRow(QStringLiteral("Objektstrasse:"), m_ostr);
    form->addRow(QStringLiteral("PLZ und Ort des Objektes:"), m_oplzort);
    form->addRow(QStringLiteral("Strasse vom Versammlungsort:"), m_verstr);
    form->addRow(QStringLiteral("PLZ/Ort der Versammlung:"), m_verplzort);
    form->addRow(QStringLiteral("Zusatz zum Versammlungsort:"), m_verbez);
    form->addRow(QStringLiteral("Datum der Versammlung:"), m_datum);
    form->addRow(QStringLiteral("Uhrzeit der Versammlung:"), m_zeit);
    form->addRow(QStringLiteral("Versammlungsleiter:"), m_vlname);
    form->addRow(QStringLiteral("Protokollführer:"), m_pfname);
    form->addRow(QStringLiteral("Verteiler:"), m_verteiler);
    form->addRow(QStringLiteral("Umlageschlüssel:"), m_schluessel);
    auto* lay = new QVBoxLayout(this);
    lay->addLayout(bar);
    lay->addLayout(form);
    TVars::ApplyVistaLook(this);

    connect(m_ok, &QPushButton::clicked, this, Fensterteile::geschuetzt(this, [this] { OKBtnClick(); }));
    connect(m_abbruch, &QPushButton::clicked, this, [this] { reject(); });
    connect(m_teilnehmerBtn, &QPushButton::clicked, this, Fensterteile::geschuetzt(this, [this] { TeilnehmerBtnClick(); }));
    laden();
    adjustSize();
    setFixedSize(std::max(width(), 620), height());
}

void TVersDatDlg::laden()
{
    // the owner-side keys of the main window's current house, entry i for key 50 + i
    for (int nr = 50; nr <= 99; ++nr) {
        const TUmlageschluessel* k = Vars ? &Vars->Schluessel[nr] : nullptr;
        m_schluessel->addItem(QStringLiteral("%1 - %2 (%3) ").arg(nr, 2).arg(k ? k->Bezeichnung.trimmed() : QString(),
                                                                         k ? k->Einheit.trimmed() : QString()));
    }
    m_schluessel->setCurrentIndex(Versammlungen::kStandardSchluessel - 50);

    Query h(m_db, QStringLiteral("select ONR, OBEZ, OSTRASSE, OPLZORT from OBJEKTE where ONR = :ONR"));
    h.bind(QStringLiteral("ONR"), m_onr);
    h.exec();
    if (h.next()) {
        m_onrLabel->setText(h.value(0).toString());
        m_obez->setText(h.value(1).toString().trimmed());
        m_ostr->setText(h.value(2).toString().trimmed());
        m_oplzort->setText(h.value(3).toString().trimmed());
    }

    if (m_vernr == 0) {
        m_nummer->setEnabled(true);
        m_nummer->setFocus();
        return;
    }
    m_teilnehmerFest = true;
    Query q(m_db, QStringLiteral("select VERART, VERSTR, VERPLZORT, VERBEZ, VERDAT, VERZEIT, VLNAME, PFNAME, VERTEILER, USCHL "
                                 "from VERSAMMLUNG where VERNR = :IVERNR and ONR = :IONR"));
    q.bind(QStringLiteral("IVERNR"), m_vernr);
    q.bind(QStringLiteral("IONR"), m_onr);
    q.exec();
    if (q.next()) {
        m_art->setText(q.value(0).toString().trimmed());
        m_verstr->setText(q.value(1).toString().trimmed());
        m_verplzort->setText(q.value(2).toString().trimmed());
        m_verbez->setText(q.value(3).toString().trimmed());
        m_datum->setDatum(q.value(4).toDate());
        m_zeit->setText(q.value(5).isNull() ? QString() : q.value(5).toTime().toString(QStringLiteral("hh:mm")));
        m_vlname->setText(q.value(6).toString().trimmed());
        m_pfname->setText(q.value(7).toString().trimmed());
        m_verteiler->setText(q.value(8).toString().trimmed());
        if (!q.value(9).isNull() && q.value(9).toInt() >= 50 && q.value(9).toInt() <= 99)
            m_schluessel->setCurrentIndex(q.value(9).toInt() - 50);
    }
    m_nummer->setText(QString::number(m_vernr));
    m_nummer->setEnabled(false);
    m_verstr->setFocus();
}

int TVersDatDlg::schluessel() const { return std::max(0, m_schluessel->currentIndex()) + 50; }

int TVersDatDlg::nummerPruefen()
{
    const int n = Versammlungen::nummer(m_nummer->text());
    if (n == 0) {
        MsgDlg(kKeineZahl, MsgKind::Information);
        m_nummer->setFocus();
    }
    return n;
}

void TVersDatDlg::TeilnehmerBtnClick()
{
    const int n = nummerPruefen();
    if (n == 0) {
        m_teilnehmerFest = false;
        return;
    }
    if (m_vernr == 0 && !Versammlungen::nummerFrei(m_db, m_onr, n)) {
        MsgDlg(QStringLiteral("Die Versammlungsnummer \"%1\" ist bereits vergeben. Bitte geben Sie eine neue an!").arg(n), MsgKind::Information);
        m_nummer->setFocus();
        m_teilnehmerFest = false;
        return;
    }
    if (m_vernr != 0) {
        m_teilnehmerFest = true;
        if (MsgDlg(QStringLiteral("Es existiert bereits eine Liste der Versammlungsteilnehmer. Wollen Sie die Liste löschen und neu "
                                  "anlegen? Die bereits angegeben Ergebnisse der Teilnehmer würde gelöscht werden. Liste löschen?"),
                   MsgKind::Information, MsgButton::Yes | MsgButton::No)
            != mrYes)
            return;
        m_neuAufbauen = true;
        m_teilnehmer.clear();
    }
    AktuelleVersammlung::instanz().anteilsspalte = QStringLiteral("s%1").arg(schluessel());

    QVariantMap f{{QStringLiteral("ONR"), m_onr},
                  {QStringLiteral("Von"), QDate(1900, 1, 1)},
                  {QStringLiteral("Bis"), QDate(9999, 12, 31)},
                  {QStringLiteral("Fenstertitel"), QStringLiteral("Versammlungsteilnehmer")},
                  {QStringLiteral("ListeLinks"), QStringLiteral("Diese Einträge nicht auswählen")},
                  {QStringLiteral("ListeRechts"), QStringLiteral("Diese Einträge auswählen")},
                  {QStringLiteral("OKText"), QStringLiteral("Auswahl")}};
    if (!WindowRegistry::instance().open(QStringLiteral("TBEListeDlg"), f, QStringLiteral("Versammlungsteilnehmer"))) {
        m_teilnehmerFest = false;
        return;
    }
    QList<int> konten;
    for (const QString& e : f.value(QStringLiteral("Auswahl")).toStringList())
        if (const int k = Eigentuemerauswahl::konto(e))
            konten << k;
    // a person chosen again keeps its first row, as a stored participant does
    for (const Versammlungen::Teilnehmer& t : Versammlungen::teilnehmerAnteile(m_db, m_onr, konten, schluessel())) {
        bool da = false;
        for (const Versammlungen::Teilnehmer& v : m_teilnehmer)
            da = da || v.eignr == t.eignr;
        if (!da)
            m_teilnehmer.append(t);
    }
    m_teilnehmerFest = true;
}

void TVersDatDlg::OKBtnClick()
{
    if (!m_teilnehmerFest) {
        MsgDlg(QStringLiteral("Klicken Sie auf die Schaltfläche \"Teilnehmer\" um Eigentümer in die Teilnehmerliste einzutragen."),
               MsgKind::Information);
        return;
    }
    const int n = nummerPruefen();
    if (n == 0)
        return;
    if (!m_datum->gueltig()) {
        MsgDlg(QStringLiteral("Das Datum der Versammlung ist ungültig."), MsgKind::Information);
        m_datum->setFocus();
        return;
    }
    bool zeitOk = true;
    const QTime zeit = zeitAusText(m_zeit->text(), zeitOk);
    if (!zeitOk) {
        MsgDlg(QStringLiteral("Die Uhrzeit der Versammlung ist ungültig (hh:mm)."), MsgKind::Information);
        m_zeit->setFocus();
        return;
    }
    if (m_vernr == 0 && !Versammlungen::nummerFrei(m_db, m_onr, n)) {
        MsgDlg(QStringLiteral("Die Versammlungsnummer \"%1\" ist bereits vergeben. Bitte geben Sie eine neue an!").arg(n), MsgKind::Information);
        m_nummer->setFocus();
        return;
    }
    auto text = [](QLineEdit* e) { return e->text().trimmed().isEmpty() ? QVariant() : QVariant(e->text().trimmed()); };
    const SqlParams p{{QStringLiteral("VERNR"), n},
                      {QStringLiteral("ONR"), m_onr},
                      {QStringLiteral("OBEZ"), m_obez->text()},
                      {QStringLiteral("OSTR"), m_ostr->text()},
                      {QStringLiteral("OPLZORT"), m_oplzort->text()},
                      {QStringLiteral("VERART"), text(m_art)},
                      {QStringLiteral("VERSTR"), text(m_verstr)},
                      {QStringLiteral("VERPLZORT"), text(m_verplzort)},
                      {QStringLiteral("VERBEZ"), text(m_verbez)},
                      {QStringLiteral("VERDAT"), m_datum->leer() ? QVariant() : QVariant(m_datum->datum())},
                      {QStringLiteral("VERZEIT"), zeit.isValid() ? QVariant(zeit) : QVariant()},
                      {QStringLiteral("VLNAME"), text(m_vlname)},
                      {QStringLiteral("PFNAME"), text(m_pfname)},
                      {QStringLiteral("VERTEILER"), text(m_verteiler)},
                      {QStringLiteral("USCHL"), schluessel()}};
    UnitOfWork uow(m_db);
    if (m_vernr == 0)
        m_db.execute(QStringLiteral("insert into VERSAMMLUNG (VERNR, ONR, OBEZ, OSTR, OPLZORT, VERART, VERSTR, VERPLZORT, VERBEZ, VERDAT, "
                                    "VERZEIT, VLNAME, PFNAME, VERTEILER, USCHL) values (:VERNR, :ONR, :OBEZ, :OSTR, :OPLZORT, :VERART, "
                                    ":VERSTR, :VERPLZORT, :VERBEZ, :VERDAT, :VERZEIT, :VLNAME, :PFNAME, :VERTEILER, :USCHL)"),
                     p);
    else
        m_db.execute(QStringLiteral("update VERSAMMLUNG set OBEZ = :OBEZ, OSTR = :OSTR, OPLZORT = :OPLZORT, VERART = :VERART, "
                                    "VERSTR = :VERSTR, VERPLZORT = :VERPLZORT, VERBEZ = :VERBEZ, VERDAT = :VERDAT, VERZEIT = :VERZEIT, "
                                    "VLNAME = :VLNAME, PFNAME = :PFNAME, VERTEILER = :VERTEILER, USCHL = :USCHL "
                                    "where VERNR = :VERNR and ONR = :ONR"),
                     p);
    if (m_neuAufbauen)
        Versammlungen::teilnehmerLoeschen(m_db, m_onr, n);
    Versammlungen::teilnehmerEintragen(m_db, m_onr, n, m_teilnehmer);
    if (m_vernr == 0)
        Versammlungen::standardThemen(m_db, m_onr, n);
    uow.commit();

    AktuelleVersammlung& a = AktuelleVersammlung::instanz();
    a.onr = m_onr;
    a.vernr = n;
    a.titelzeile = Versammlungen::titelzeile(Versammlungen::lesen(m_db, m_onr, n));
    accept();
}

}
