#include "crm/ui/TcrmAnrufEditForm.h"

#include "core/Messages.h"
#include "core/TVars.h"
#include "core/TVarsMessages.h"
#include "core/db/Dataset.h"
#include "crm/CrmVars.h"
#include "crm/Tcrm_DM.h"
#include "crm/ui/TcrmVorgangEditForm.h"
#include "masterdata/ui/TAdresseAuswahlForm.h"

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
#include <QTimeEdit>
#include <QToolButton>
#include <QVBoxLayout>

namespace domv {

TcrmAnrufEditForm::TcrmAnrufEditForm(Tcrm_DM& dm, QWidget* parent)
    : CrmEintragEditor(dm, dm.AnrufeIBDataSet, CrmVars::Anruf, QStringLiteral("Anruf"), parent)
{
    setObjectName(QStringLiteral("TcrmAnrufEditForm"));
    resize(812, 604);
    mindestGroesse(812, 604);
    TVarsMessages::LoadFormPos(objectName(), this);
    m_typ = new QComboBox(this);
    m_typ->setObjectName(QStringLiteral("cxDBComboBoxTyp"));
    m_typ->addItems({QStringLiteral("Eingehend"), QStringLiteral("Ausgehend")});
    m_datum = new QDateEdit(this);
    m_datum->setObjectName(QStringLiteral("cxDateEditDatum"));
    m_datum->setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
    m_datum->setCalendarPopup(true);
    m_zeit = new QTimeEdit(this);
    m_zeit->setObjectName(QStringLiteral("cxTimeEditZeit"));
    m_zeit->setDisplayFormat(QStringLiteral("hh:mm"));
    m_name = new QLineEdit(this);
    m_name->setObjectName(QStringLiteral("cxDBTextEditName"));
    m_name->setMaxLength(80);
    m_tel = new QLineEdit(this);
    m_tel->setObjectName(QStringLiteral("cxDBTextEditTel"));
    m_tel->setMaxLength(20);
    m_telListe = new QComboBox(this);
    m_telListe->setObjectName(QStringLiteral("cxComboBoxTelListe"));
    m_jetztAnrufen = new QPushButton(QStringLiteral("Anrufen"), this);
    m_jetztAnrufen->setObjectName(QStringLiteral("cxButtonJetztAnrufen"));
    m_jetztAnrufen->setToolTip(QStringLiteral("Diese Tel.-Nr. jetzt anrufen"));
    m_kontakt = new QPushButton(QStringLiteral("..."), this);
    m_kontakt->setObjectName(QStringLiteral("cxButtonKontakt"));
    m_kontakt->setToolTip(QStringLiteral("Kontakt, Bewohner oder Eigentümer auswählen"));

    m_kopf->addWidget(new QLabel(QStringLiteral("Betreff:"), this), 0, 0);
    m_kopf->addWidget(m_betreff, 0, 1, 1, 5);
    m_kopf->addWidget(m_typ, 1, 0);
    m_kopf->addWidget(m_datum, 1, 1);
    m_kopf->addWidget(m_zeit, 1, 2);
    m_kopf->addWidget(new QLabel(QStringLiteral("Priorität:"), this), 1, 3);
    m_kopf->addWidget(m_prioritaet, 1, 4);
    m_kopf->addWidget(new QLabel(QStringLiteral("Kontakt:"), this), 2, 0);
    m_kopf->addWidget(m_name, 2, 1, 1, 2);
    m_kopf->addWidget(m_kontakt, 2, 3);
    m_kopf->addWidget(new QLabel(QStringLiteral("Tel.-Nr.:"), this), 3, 0);
    auto* telZeile = new QHBoxLayout;
    telZeile->addWidget(m_tel);
    telZeile->addWidget(m_telListe);
    telZeile->addWidget(m_jetztAnrufen);
    m_kopf->addLayout(telZeile, 3, 1, 1, 3);
    m_kopf->addWidget(m_erinnerungAn, 4, 0);
    m_kopf->addWidget(m_erinnerung, 4, 1, 1, 2);
    m_kopf->addWidget(new QLabel(QStringLiteral("Kategorie:"), this), 4, 3);
    m_kopf->addWidget(m_kategorie, 4, 4);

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
    zuordnungBauen(QStringLiteral("Den Anruf einem Vorgang oder Objekt zuordnen"));
    knoepfeBauen();
    quickTexteLaden(Vars->QuickTexteAnruf);

    auto* menu = new QMenu(m_zuordnen);
    menu->addAction(QStringLiteral("Zu einem Vorgang zuordnen"), this, [this] { vorgangZuordnen(); });
    menu->addAction(QStringLiteral("Zu einem Objekt zuordnen"), this, [this] { objektZuordnen(); });
    m_zuordnen->setMenu(menu);
    connect(m_aufheben, &QPushButton::clicked, this, [this] {
        if (!m_ds.isEditing())
            m_ds.edit();
        m_ds.setValue(QStringLiteral("VORGANG_ID"), -1);
        m_ds.setValue(QStringLiteral("ONR"), 0);
        ShowZuordnung();
    });
    connect(m_telListe, &QComboBox::activated, this, [this](int i) {
        if (!m_bereit || !m_ds.isEditing() || i < 0)
            return;
        const QString nummer = CrmEintragRegeln::NummerOhnePrefix(m_telListe->itemText(i));
        m_tel->setText(nummer);
        m_ds.setValue(QStringLiteral("TEL"), nummer);
        geaendertSetzen();
    });
    connect(m_jetztAnrufen, &QPushButton::clicked, this, [this] {
        if (m_tel->text().trimmed().isEmpty())
            kontaktAuswahl();
        else
            Vars->DialOrOpen(m_tel->text(), m_name->text());
    });
    connect(m_kontakt, &QPushButton::clicked, this, &TcrmAnrufEditForm::kontaktAuswahl);
    connect(m_erledigt, &QCheckBox::clicked, this, &CrmEintragEditor::geaendertSetzen);
    for (QLineEdit* e : {m_name, m_tel})
        connect(e, &QLineEdit::textEdited, this, &CrmEintragEditor::geaendertSetzen);
    connect(m_typ, &QComboBox::activated, this, &CrmEintragEditor::geaendertSetzen);
    connect(m_datum, &QDateEdit::dateChanged, this, &CrmEintragEditor::geaendertSetzen);
    connect(m_zeit, &QTimeEdit::timeChanged, this, &CrmEintragEditor::geaendertSetzen);
    connect(m_erinnerungAn, &QCheckBox::clicked, this, &CrmEintragEditor::geaendertSetzen);
    connect(m_erinnerung, &QComboBox::activated, this, &CrmEintragEditor::geaendertSetzen);
    connect(m_loeschenKnopf, &QPushButton::clicked, this, &TcrmAnrufEditForm::loeschenClick);
}

TcrmAnrufEditForm::~TcrmAnrufEditForm() = default;

void TcrmAnrufEditForm::showEvent(QShowEvent* e)
{
    CrmEintragEditor::showEvent(e);
    if (m_bereit)
        return;
    oeffnen();
    FillTelefonListe();
    m_tel->setFocus();
}

void TcrmAnrufEditForm::zeigenEigene()
{
    const QVariant typ = m_ds.value(QStringLiteral("TYP"));
    m_typ->setCurrentIndex(typ.isNull() ? -1 : typ.toInt());
    const QDateTime d = m_ds.value(QStringLiteral("DATUM")).toDateTime();
    m_datum->setDate(d.date());
    m_zeit->setTime(d.time());
    m_name->setText(m_ds.value(QStringLiteral("NAME")).toString());
    m_tel->setText(m_ds.value(QStringLiteral("TEL")).toString());
}

CrmEintragRegeln::Eingabe TcrmAnrufEditForm::eingabe() const
{
    CrmEintragRegeln::Eingabe e;
    e.art = CrmVars::Anruf;
    e.betreff = m_betreff->text();
    e.typ = m_typ->currentIndex();
    e.erinnerungAn = m_erinnerungAn->isChecked();
    e.erinnerungGespeichert = !m_ds.isNull(QStringLiteral("ERINNERUNG"));
    e.erinnerungIn = m_erinnerung->currentIndex();
    return e;
}

QDateTime TcrmAnrufEditForm::faellig() const
{
    return m_ds.value(QStringLiteral("DATUM")).toDateTime();
}

void TcrmAnrufEditForm::schreibenEigene()
{
    // A new note keeps its seconds unless the time was changed.
    const QDateTime alt = m_ds.value(QStringLiteral("DATUM")).toDateTime();
    QDateTime d(m_datum->date(), m_zeit->time());
    if (d.date() == alt.date() && d.time().hour() == alt.time().hour() && d.time().minute() == alt.time().minute())
        d = alt;
    m_ds.setValue(QStringLiteral("DATUM"), d);
    m_ds.setValue(QStringLiteral("TYP"), m_typ->currentIndex());
    m_ds.setValue(QStringLiteral("NAME"), m_name->text());
    m_ds.setValue(QStringLiteral("TEL"), m_tel->text());
    m_ds.setValue(QStringLiteral("STATUS"), m_erledigt->isChecked() ? CrmVars::kErledigt : 0);
}

void TcrmAnrufEditForm::fokusAuf(CrmEintragRegeln::Feld feld)
{
    switch (feld) {
    case CrmEintragRegeln::Feld::Betreff: m_betreff->setFocus(); break;
    case CrmEintragRegeln::Feld::Typ: m_typ->setFocus(); break;
    case CrmEintragRegeln::Feld::Erinnerung: m_erinnerung->setFocus(); break;
    default: break;
    }
}

void TcrmAnrufEditForm::ShowZuordnung()
{
    const QVariant vid = m_ds.value(QStringLiteral("VORGANG_ID"));
    const bool ohneVorgang = vid.isNull() || vid.toInt() == -1;
    const int onr = m_ds.value(QStringLiteral("ONR")).toInt();
    TOBEInfo& info = m_dm.OBEInfoEintrag;
    if (ohneVorgang && onr > 0) {
        const QVariant enr = m_ds.value(QStringLiteral("ENR"));
        m_objText = m_dm.LoadOBEInfo(onr, enr.isNull() ? -1 : enr.toInt(), info, -1, m_ds.value(QStringLiteral("EKNR")).toInt(),
                                     m_ds.value(QStringLiteral("BKNR")).toInt());
        zuordnungAnzeigen(QStringLiteral("Betrifft Objekt:"), QStringLiteral("%1").arg(onr, 3, 10, QLatin1Char('0')), true);
    } else if (ohneVorgang) {
        info.clear();
        m_objText.clear();
        zuordnungAnzeigen(QStringLiteral("Betrifft Vorgang oder Objekt:"), QString(), false);
    } else {
        m_objText = m_dm.LoadOBEInfo(-1, -1, info, vid.toInt(), -1, -1);
        if (crmVars().VorgangEditOffen && m_ds.isEditing())
            m_ds.setValue(QStringLiteral("ONR"), info.ONR);
        zuordnungAnzeigen(QStringLiteral("Betrifft Vorgang:"),
                          m_vorlage ? QStringLiteral("Vorlage") : QStringLiteral("%1").arg(vid.toInt(), 5, 10, QLatin1Char('0')), !m_vorlage);
    }
}

void TcrmAnrufEditForm::FillTelefonListe()
{
    const QStringList l = CrmEintragRegeln::TelefonListe(m_dm.database(), m_ds.value(QStringLiteral("KKNR")), m_ds.value(QStringLiteral("ONR")),
                                                          m_ds.value(QStringLiteral("BKNR")), m_ds.value(QStringLiteral("EKNR")));
    m_telListe->clear();
    m_telListe->addItems(l);
    m_telListe->setCurrentIndex(-1);
    m_telListe->setVisible(!l.isEmpty());
    m_tel->setFixedWidth(l.isEmpty() ? 133 : 116);
}

void TcrmAnrufEditForm::kontaktAuswahl()
{
    TAdresseAuswahlForm picker(m_dm.database(), this);
    picker.Modus = 2;
    const auto wert = [this](const char* f) {
        const QVariant v = m_ds.value(QString::fromLatin1(f));
        return v.isNull() ? -1 : v.toInt();
    };
    picker.LiefKNR = wert("KKNR");
    picker.ONR = wert("ONR");
    picker.BewKNR = wert("BKNR");
    picker.EigKNR = wert("EKNR");
    if (picker.exec() != QDialog::Accepted)
        return;
    if (m_ds.isEditing()) {
        for (const char* f : {"KKNR", "ONR", "BKNR", "EKNR"})
            m_ds.setValue(QString::fromLatin1(f), QVariant());
        m_ds.setValue(QStringLiteral("ONR"), 0);
        if (!picker.Name.isEmpty()) {
            m_name->setText(picker.Name);
            m_ds.setValue(QStringLiteral("NAME"), picker.Name.left(80));
        }
        if (!picker.Telefon.isEmpty()) {
            m_tel->setText(picker.Telefon);
            m_ds.setValue(QStringLiteral("TEL"), picker.Telefon.left(20));
        }
        if (picker.LiefKNR < 1) {
            m_ds.setValue(QStringLiteral("ONR"), picker.ONR);
            if (picker.BewKNR < 1)
                m_ds.setValue(QStringLiteral("EKNR"), picker.EigKNR);
            else
                m_ds.setValue(QStringLiteral("BKNR"), picker.BewKNR);
            const QVariant vid = m_ds.value(QStringLiteral("VORGANG_ID"));
            if (vid.isNull() || vid.toInt() == -1)
                ShowZuordnung();
        } else {
            m_ds.setValue(QStringLiteral("KKNR"), picker.LiefKNR);
        }
        geaendertSetzen();
    }
    FillTelefonListe();
}

void TcrmAnrufEditForm::loeschenClick()
{
    m_ds.cancel();
    m_ds.remove();
    m_loeschen = true;
    accept();
}

bool TcrmAnrufEditForm::NewAnruf(bool keepOpen, int& newId, QWidget* parent)
{
    Tcrm_DM& dm = *crm_DM;
    Dataset& ds = dm.AnrufeIBDataSet;
    Database& db = dm.database();
    db.commitRetaining();
    const QString sql = ds.selectSql();
    if (!keepOpen) {
        ds.close();
        ds.setSelectSql(QStringLiteral("select * from ANRUF where ID = -1"));
        ds.open();
    }
    TcrmAnrufEditForm f(dm, parent);
    f.m_loeschenKnopf->hide();
    ds.append();
    const QDateTime jetzt = CrmEintragRegeln::Jetzt();
    ds.setValue(QStringLiteral("DATUM"), QDateTime(jetzt.date(), QTime(jetzt.time().hour(), jetzt.time().minute(), jetzt.time().second())));
    for (const char* feld : {"STATUS", "PRIORITAET", "ONR"})
        ds.setValue(QString::fromLatin1(feld), 0);
    ds.setValue(QStringLiteral("TYP"), 1);
    ds.setValue(QStringLiteral("BETREFF"), QString());
    ds.setValue(QStringLiteral("ERFASST"), jetzt);
    ds.setValue(QStringLiteral("ERFASST_ID"), Vars->AktMitarbeiterID);
    if (crmVars().VorgangEditOffen) {
        ds.setValue(QStringLiteral("VORGANG_ID"), TcrmVorgangEditForm::OffeneVorgangID);
        f.m_vorlage = TcrmVorgangEditForm::OffeneVorlage;
    } else {
        ds.setValue(QStringLiteral("VORGANG_ID"), -1);
    }
    if (!f.m_vorlage)
        ds.setValue(QStringLiteral("IDM1"), Vars->AktMitarbeiterID);
    ds.setValue(QStringLiteral("ISVORLAGE"), f.m_vorlage ? 1 : 0);
    ds.setValue(QStringLiteral("ID"), int(db.genId(QStringLiteral("ANRUF_ID_GEN"))));
    const auto zurueck = [&] {
        if (!keepOpen) {
            ds.close();
            ds.setSelectSql(sql);
        }
    };
    bool ok = false;
    try {
        ok = f.exec() == QDialog::Accepted;
        if (ds.isEditing()) {
            if (ok) {
                ds.post();
                newId = ds.value(QStringLiteral("ID")).toInt();
            } else {
                ds.cancel();
                if (!ds.isEmpty())
                    ds.remove();
            }
        }
    } catch (...) {
        if (ds.isEditing())
            ds.cancel();
        db.rollbackRetaining();
        zurueck();
        throw;
    }
    zurueck();
    db.commitRetaining();
    return ok;
}

bool TcrmAnrufEditForm::EditAnruf(int id, QWidget* parent)
{
    Tcrm_DM& dm = *crm_DM;
    Dataset& ds = dm.AnrufeIBDataSet;
    Database& db = dm.database();
    const QString sql = ds.selectSql();
    if (const std::optional<bool> ende = zeileFinden(dm, ds, QStringLiteral("ANRUF"), id, QStringLiteral("Dieser Anruf wurde bereits gelöscht.")))
        return *ende;
    TcrmAnrufEditForm f(dm, parent);
    f.m_vorlage = crmVars().VorgangEditOffen && TcrmVorgangEditForm::OffeneVorlage;
    ds.edit();
    const bool ok = f.exec() == QDialog::Accepted;
    if (!f.m_loeschen) {
        if (ok) {
            if (!ds.isEditing())
                ds.edit();
            ds.setValue(QStringLiteral("ZULETZT"), CrmEintragRegeln::Jetzt());
            ds.setValue(QStringLiteral("ZULETZT_ID"), Vars->AktMitarbeiterID);
            ds.post();
        } else if (ds.isEditing()) {
            ds.cancel();
        }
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
