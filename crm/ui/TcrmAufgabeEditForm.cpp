#include "crm/ui/TcrmAufgabeEditForm.h"

#include "core/Messages.h"
#include "core/TVars.h"
#include "core/TVarsMessages.h"
#include "core/db/Dataset.h"
#include "crm/CrmVars.h"
#include "crm/Tcrm_DM.h"
#include "crm/ui/TcrmVorgangEditForm.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>
#include <QTimeEdit>
#include <QToolButton>
#include <QVBoxLayout>

namespace domv {

TcrmAufgabeEditForm::TcrmAufgabeEditForm(Tcrm_DM& dm, QWidget* parent)
    : CrmEintragEditor(dm, dm.AufgabeIBDataSet, CrmVars::Aufgabe, QStringLiteral("Aufgabe"), parent)
{
    setObjectName(QStringLiteral("TcrmAufgabeEditForm"));
    resize(812, 690);
    mindestGroesse(812, 690);
    TVarsMessages::LoadFormPos(objectName(), this);
    m_status = new QComboBox(this);
    m_status->setObjectName(QStringLiteral("cxComboBoxStatus"));
    m_status->addItems(statusTexte());
    m_bestaetigung = new QComboBox(this);
    m_bestaetigung->setObjectName(QStringLiteral("cxComboBoxBestaetigung"));
    m_bestaetigung->addItems({QStringLiteral("keine"), QStringLiteral("angenommen"), QStringLiteral("abgelehnt")});
    m_startDatum = new QDateEdit(this);
    m_startDatum->setObjectName(QStringLiteral("cxDateEditBeginn"));
    m_startDatum->setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
    m_startDatum->setCalendarPopup(true);
    m_startZeit = new QTimeEdit(this);
    m_startZeit->setObjectName(QStringLiteral("cxTimeEditBeginn"));
    m_startZeit->setDisplayFormat(QStringLiteral("hh:mm"));
    m_endet = new QCheckBox(QStringLiteral(" Endet am"), this);
    m_endet->setObjectName(QStringLiteral("cxDBCheckBoxEndet"));
    m_endDatum = new QDateEdit(this);
    m_endDatum->setObjectName(QStringLiteral("cxDateEditEnde"));
    m_endDatum->setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
    m_endDatum->setCalendarPopup(true);
    m_endZeit = new QTimeEdit(this);
    m_endZeit->setObjectName(QStringLiteral("cxTimeEditEnde"));
    m_endZeit->setDisplayFormat(QStringLiteral("hh:mm"));
    m_serie = new QLabel(QStringLiteral(" Serie!  "), this);
    m_serie->hide();

    m_kopf->addWidget(new QLabel(QStringLiteral("Betreff:"), this), 0, 0);
    m_kopf->addWidget(m_betreff, 0, 1, 1, 5);
    m_kopf->addWidget(new QLabel(QStringLiteral("Beginnt am:"), this), 1, 0);
    m_kopf->addWidget(m_startDatum, 1, 1);
    m_kopf->addWidget(m_startZeit, 1, 2);
    m_kopf->addWidget(new QLabel(QStringLiteral("Status:"), this), 1, 3);
    m_kopf->addWidget(m_status, 1, 4);
    m_kopf->addWidget(m_endet, 2, 0);
    m_kopf->addWidget(m_endDatum, 2, 1);
    m_kopf->addWidget(m_endZeit, 2, 2);
    m_kopf->addWidget(new QLabel(QStringLiteral("Priorität:"), this), 2, 3);
    m_kopf->addWidget(m_prioritaet, 2, 4);
    m_kopf->addWidget(m_erinnerungAn, 3, 0);
    m_kopf->addWidget(m_erinnerung, 3, 1, 1, 2);
    m_kopf->addWidget(new QLabel(QStringLiteral("Kategorie:"), this), 3, 3);
    m_kopf->addWidget(m_kategorie, 3, 4);
    m_kopf->addWidget(new QLabel(QStringLiteral("Bestätigung:"), this), 4, 3);
    m_kopf->addWidget(m_bestaetigung, 4, 4);
    m_kopf->addWidget(m_serie, 4, 0);

    auto* mitte = new QHBoxLayout;
    auto* links = new QVBoxLayout;
    links->addWidget(new QLabel(QStringLiteral("Notizen:"), this));
    links->addWidget(m_notiz, 1);
    mitte->addLayout(links, 3);
    auto* rechts = new QVBoxLayout;
    rechts->addWidget(m_zustaendig);
    rechts->addWidget(m_mitarbeiter);
    mitte->addLayout(rechts, 1);
    m_haupt->addLayout(mitte, 1);
    zuordnungBauen(QStringLiteral("Die Aufgabe einem Vorgang oder Objekt zuordnen"));
    firmenBauen();
    m_haupt->addWidget(m_firmenSeite);
    knoepfeBauen();
    quickTexteLaden(Vars->QuickTexteVorgang);
    m_loeschenKnopf->setToolTip(QStringLiteral("Diese Aufgabe löschen"));

    auto* menu = new QMenu(m_zuordnen);
    menu->addAction(QStringLiteral("Zu einem Vorgang zuordnen"), this, [this] { vorgangZuordnen(); });
    menu->addAction(QStringLiteral("Zu einem Objekt zuordnen"), this, [this] { objektZuordnen(); });
    m_zuordnen->setMenu(menu);
    connect(m_aufheben, &QPushButton::clicked, this, [this] {
        if (!m_ds.isEditing())
            m_ds.edit();
        m_ds.setValue(QStringLiteral("VORGANG_ID"), -1);
        for (const char* f : {"ONR", "ENR", "BKNR", "EKNR"})
            m_ds.setValue(QString::fromLatin1(f), 0);
        ShowZuordnung();
    });
    connect(m_status, &QComboBox::activated, this, &TcrmAufgabeEditForm::statusGewaehlt);
    connect(m_erledigt, &QCheckBox::clicked, this, &TcrmAufgabeEditForm::erledigtGeklickt);
    connect(m_endet, &QCheckBox::clicked, this, &TcrmAufgabeEditForm::endetGeklickt);
    connect(m_startDatum, &QDateEdit::dateChanged, this, [this](const QDate& d) {
        if (!m_bereit)
            return;
        m_geaendert = true;
        if (d > m_endDatum->date())
            m_endDatum->setDate(d);
    });
    for (QWidget* w : {static_cast<QWidget*>(m_endDatum), static_cast<QWidget*>(m_startZeit), static_cast<QWidget*>(m_endZeit)})
        connect(qobject_cast<QDateTimeEdit*>(w), &QDateTimeEdit::dateTimeChanged, this, &CrmEintragEditor::geaendertSetzen);
    connect(m_loeschenKnopf, &QPushButton::clicked, this, &TcrmAufgabeEditForm::loeschenClick);
}

TcrmAufgabeEditForm::~TcrmAufgabeEditForm() = default;

void TcrmAufgabeEditForm::showEvent(QShowEvent* e)
{
    CrmEintragEditor::showEvent(e);
    if (!m_bereit)
        oeffnen();
}

void TcrmAufgabeEditForm::zeigenEigene()
{
    const QVariant best = m_ds.value(QStringLiteral("BESTAETIGUNG"));
    m_bestaetigung->setCurrentIndex(best.isNull() ? -1 : best.toInt());
    const QVariant st = m_ds.value(QStringLiteral("STATUS"));
    m_status->setCurrentIndex(st.isNull() ? -1 : st.toInt());
    const QDateTime start = m_ds.value(QStringLiteral("BEGINNT_AM")).toDateTime();
    const QDateTime ende = m_ds.value(QStringLiteral("ENDET_AM")).toDateTime();
    m_startDatum->setDate(start.date());
    m_startZeit->setTime(start.time());
    m_endDatum->setDate(ende.date());
    m_endZeit->setTime(ende.time());
    const bool endet = m_ds.value(QStringLiteral("ENDET")).toString() == QStringLiteral("J");
    m_endet->setChecked(endet);
    endetGeklickt(endet);
    m_serie->setVisible(!m_ds.isNull(QStringLiteral("SERIE")));
}

void TcrmAufgabeEditForm::statusGewaehlt(int i)
{
    geaendertSetzen();
    m_erledigt->setChecked(i == CrmVars::kErledigt);
}

void TcrmAufgabeEditForm::erledigtGeklickt(bool an)
{
    if (an)
        m_status->setCurrentIndex(CrmVars::kErledigt);
    else if (m_status->currentIndex() == CrmVars::kErledigt)
        m_status->setCurrentIndex(0);
    geaendertSetzen();
}

void TcrmAufgabeEditForm::endetGeklickt(bool an)
{
    m_endDatum->setVisible(an);
    m_endZeit->setVisible(an);
}

CrmEintragRegeln::Eingabe TcrmAufgabeEditForm::eingabe() const
{
    CrmEintragRegeln::Eingabe e;
    e.art = CrmVars::Aufgabe;
    e.betreff = m_betreff->text();
    e.status = m_status->currentIndex();
    e.erinnerungAn = m_erinnerungAn->isChecked();
    e.erinnerungGespeichert = !m_ds.isNull(QStringLiteral("ERINNERUNG"));
    e.erinnerungIn = m_erinnerung->currentIndex();
    e.endet = m_endet->isChecked();
    e.start = QDateTime(m_startDatum->date(), m_startZeit->time());
    e.ende = QDateTime(m_endDatum->date(), m_endZeit->time());
    return e;
}

QDateTime TcrmAufgabeEditForm::faellig() const
{
    return m_ds.value(QStringLiteral("BEGINNT_AM")).toDateTime();
}

void TcrmAufgabeEditForm::schreibenEigene()
{
    const QDateTime start(m_startDatum->date(), QTime(m_startZeit->time().hour(), m_startZeit->time().minute()));
    const QDateTime ende(m_endDatum->date(), QTime(m_endZeit->time().hour(), m_endZeit->time().minute()));
    m_ds.setValue(QStringLiteral("BEGINNT_AM"), start);
    m_ds.setValue(QStringLiteral("ENDET"), m_endet->isChecked() ? QStringLiteral("J") : QStringLiteral("N"));
    m_ds.setValue(QStringLiteral("ENDET_AM"), m_endet->isChecked() ? ende : start);
    m_ds.setValue(QStringLiteral("BESTAETIGUNG"), m_bestaetigung->currentIndex() < 0 ? QVariant() : QVariant(m_bestaetigung->currentIndex()));
    m_ds.setValue(QStringLiteral("STATUS"), m_status->currentIndex());
}

void TcrmAufgabeEditForm::fokusAuf(CrmEintragRegeln::Feld feld)
{
    switch (feld) {
    case CrmEintragRegeln::Feld::Betreff: m_betreff->setFocus(); break;
    case CrmEintragRegeln::Feld::Status: m_status->setFocus(); break;
    case CrmEintragRegeln::Feld::Erinnerung: m_erinnerung->setFocus(); break;
    case CrmEintragRegeln::Feld::Ende: m_endDatum->setFocus(); break;
    default: break;
    }
}

void TcrmAufgabeEditForm::ShowZuordnung()
{
    const QVariant vid = m_ds.value(QStringLiteral("VORGANG_ID"));
    const bool ohneVorgang = vid.isNull() || vid.toInt() == -1;
    const int onr = m_ds.value(QStringLiteral("ONR")).toInt();
    TOBEInfo& info = m_dm.OBEInfoEintrag;
    QPalette p = m_badge->palette();
    if (ohneVorgang && onr > 0) {
        p.setColor(QPalette::Window, QColor(0x3A, 0xAD, 0x66));
        m_objText = m_dm.LoadOBEInfo(onr, m_ds.value(QStringLiteral("ENR")).isNull() ? -1 : m_ds.value(QStringLiteral("ENR")).toInt(), info, -1,
                                     m_ds.value(QStringLiteral("EKNR")).toInt(), m_ds.value(QStringLiteral("BKNR")).toInt());
        zuordnungAnzeigen(QStringLiteral("Betrifft Objekt:"), QStringLiteral("%1").arg(onr, 3, 10, QLatin1Char('0')), true);
    } else if (ohneVorgang) {
        info.clear();
        m_objText.clear();
        zuordnungAnzeigen(QStringLiteral("Gehört zu Vorgang oder Objekt:"), QString(), false);
    } else {
        p.setColor(QPalette::Window, palette().color(QPalette::Highlight));
        m_objText = m_dm.LoadOBEInfo(-1, -1, info, vid.toInt(), -1, -1);
        zuordnungAnzeigen(QStringLiteral("Gehört zu Vorgang:"),
                          m_vorlage ? QStringLiteral("Vorlage") : QStringLiteral("%1").arg(vid.toInt(), 5, 10, QLatin1Char('0')), !m_vorlage);
        if (m_vorlage)
            m_aufheben->hide();
    }
    m_badge->setPalette(p);
}

void TcrmAufgabeEditForm::loeschenClick()
{
    if (MsgDlg(CrmEintragRegeln::LoeschFrageAufgabe(m_betreff->text()), MsgKind::Confirmation, MsgButton::Yes | MsgButton::No) != mrYes)
        return;
    m_loeschen = true;
    accept();
}

bool TcrmAufgabeEditForm::NewAufgabe(bool keepOpen, const QString& betreff, const QString& notiz, int caseId, int& newId,
                                     QWidget* parent)
{
    Tcrm_DM& dm = *crm_DM;
    Dataset& ds = dm.AufgabeIBDataSet;
    Database& db = dm.database();
    db.commitRetaining();
    const QString sql = ds.selectSql();
    if (!keepOpen) {
        ds.close();
        ds.setSelectSql(QStringLiteral("select * from AUFGABE where ID = -1"));
        ds.open();
    }
    TcrmAufgabeEditForm f(dm, parent);
    f.m_loeschenKnopf->hide();
    ds.append();
    const QDateTime jetzt = CrmEintragRegeln::Jetzt();
    const QDateTime start = CrmVars::DateTimeOf(jetzt);
    ds.setValue(QStringLiteral("BEGINNT_AM"), start);
    ds.setValue(QStringLiteral("ENDET_AM"), start.addSecs(3600));
    for (const char* feld : {"BESTAETIGUNG", "STATUS", "PRIORITAET", "ONR"})
        ds.setValue(QString::fromLatin1(feld), 0);
    ds.setValue(QStringLiteral("BETREFF"), betreff);
    ds.setValue(QStringLiteral("NOTIZ"), notiz);
    ds.setValue(QStringLiteral("ERFASST"), jetzt);
    ds.setValue(QStringLiteral("ERFASST_ID"), Vars->AktMitarbeiterID);
    ds.setValue(QStringLiteral("ENDET"), QStringLiteral("N"));
    if (crmVars().VorgangEditOffen) {
        ds.setValue(QStringLiteral("VORGANG_ID"), TcrmVorgangEditForm::OffeneVorgangID);
        f.m_vorlage = TcrmVorgangEditForm::OffeneVorlage;
    } else {
        ds.setValue(QStringLiteral("VORGANG_ID"), caseId);
    }
    if (!f.m_vorlage)
        ds.setValue(QStringLiteral("IDM1"), Vars->AktMitarbeiterID);
    ds.setValue(QStringLiteral("ISVORLAGE"), f.m_vorlage ? 1 : 0);
    ds.setValue(QStringLiteral("ID"), int(db.genId(QStringLiteral("AUFGABE_ID_GEN"))));
    bool ok = false;
    try {
        ok = f.exec() == QDialog::Accepted;
        if (ds.state() != Dataset::State::Browse) {
            if (ok) {
                ds.post();
                newId = ds.value(QStringLiteral("ID")).toInt();
            } else {
                ds.cancel();
                ds.remove();
            }
        } else if (!ok && !ds.isEmpty()) {
            ds.remove();
        }
    } catch (...) {
        if (ds.isEditing())
            ds.cancel();
        db.rollbackRetaining();
        if (!keepOpen) {
            ds.close();
            ds.setSelectSql(sql);
        }
        throw;
    }
    if (!keepOpen) {
        ds.close();
        ds.setSelectSql(sql);
    }
    db.commitRetaining();
    return ok;
}

bool TcrmAufgabeEditForm::EditAufgabe(int id, QWidget* parent)
{
    Tcrm_DM& dm = *crm_DM;
    Dataset& ds = dm.AufgabeIBDataSet;
    Database& db = dm.database();
    const QString sql = ds.selectSql();
    if (const std::optional<bool> ende = zeileFinden(dm, ds, QStringLiteral("AUFGABE"), id, QStringLiteral("Diese Aufgabe wurde bereits gelöscht.")))
        return *ende;
    TcrmAufgabeEditForm f(dm, parent);
    f.m_vorlage = crmVars().VorgangEditOffen && TcrmVorgangEditForm::OffeneVorlage;
    ds.edit();
    const bool ok = f.exec() == QDialog::Accepted;
    if (f.m_loeschen) {
        ds.cancel();
        ds.remove();
    } else if (ok) {
        if (!ds.isEditing())
            ds.edit();
        ds.setValue(QStringLiteral("ZULETZT"), CrmEintragRegeln::Jetzt());
        ds.setValue(QStringLiteral("ZULETZT_ID"), Vars->AktMitarbeiterID);
        ds.post();
    } else if (ds.isEditing()) {
        ds.cancel();
    }
    if (id != -1) {
        ds.close();
        ds.setSelectSql(sql);
        ds.clearParams();
    }
    db.commitRetaining();
    return ok;
}

}
