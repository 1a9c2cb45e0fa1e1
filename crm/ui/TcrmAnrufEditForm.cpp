#include "crm/ui/TcrmAnrufEditForm.h"

#include "core/Messages.h"
#include "core/TVars.h"
#include "core/TVarsMessages.h"
#include "core/db/Dataset.h"
#include "crm/CrmVars.h"
#include "crm/Tcrm_DM.h"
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

    notizUndMitarbeiterBauen();
    zuordnungBauen({QStringLiteral("Den Anruf einem Vorgang oder Objekt zuordnen"), true, {QStringLiteral("ONR")}, false});
    knoepfeBauen();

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
    CrmEintragRegeln::Eingabe e = CrmEintragEditor::eingabe();
    e.typ = m_typ->currentIndex();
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
    if (feld == CrmEintragRegeln::Feld::Typ)
        m_typ->setFocus();
    else
        CrmEintragEditor::fokusAuf(feld);
}

void TcrmAnrufEditForm::ShowZuordnung()
{
    zuordnungZeigen({QStringLiteral("Betrifft Vorgang oder Objekt:"), QStringLiteral("Betrifft Vorgang:"), {}, {}, true});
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

bool TcrmAnrufEditForm::NewAnruf(bool keepOpen, int& newId, QWidget* parent)
{
    TcrmAnrufEditForm f(*crm_DM, parent);
    return neuZeigen(f, {QStringLiteral("ANRUF"), QStringLiteral("ANRUF_ID_GEN"), keepOpen, -1},
                     [](Dataset& ds, const QDateTime& jetzt) {
                         ds.setValue(QStringLiteral("DATUM"),
                                     QDateTime(jetzt.date(), QTime(jetzt.time().hour(), jetzt.time().minute(), jetzt.time().second())));
                         for (const char* feld : {"STATUS", "PRIORITAET", "ONR"})
                             ds.setValue(QString::fromLatin1(feld), 0);
                         ds.setValue(QStringLiteral("TYP"), 1);
                         ds.setValue(QStringLiteral("BETREFF"), QString());
                     },
                     newId);
}

bool TcrmAnrufEditForm::EditAnruf(int id, QWidget* parent)
{
    Tcrm_DM& dm = *crm_DM;
    return bearbeitenZeigen(dm, dm.AnrufeIBDataSet, QStringLiteral("ANRUF"), id, QStringLiteral("Dieser Anruf wurde bereits gelöscht."),
                            [&] { return std::make_unique<TcrmAnrufEditForm>(dm, parent); });
}

}
