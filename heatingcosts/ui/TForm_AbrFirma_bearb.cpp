#include "heatingcosts/ui/TForm_AbrFirma_bearb.h"

#include "core/Messages.h"
#include "core/TVars.h"
#include "core/ui/DialogBar.h"

#include <QCloseEvent>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace domv {

TForm_AbrFirma_bearb::TForm_AbrFirma_bearb(Abrechnungsfirmen& firmen, QWidget* parent)
    : QDialog(parent)
    , m_firmen(firmen)
{
    setObjectName(QStringLiteral("Form_AbrFirma_bearb"));
    setWindowTitle(QStringLiteral("Kontaktdaten der Abrechnungsfirma"));
    auto* lay = new QVBoxLayout(this);
    auto* bar = new QHBoxLayout;
    m_speichern = addBarButton(bar, this, QStringLiteral("Btn_Speichern"), QStringLiteral("&Speichern"),
                               QKeySequence(QStringLiteral("Ctrl+S")));
    m_abbruch = addBarButton(bar, this, QStringLiteral("Btn_Abbrechen"), QStringLiteral("&Abbruch"),
                             QKeySequence(QStringLiteral("Ctrl+A")));
    m_hilfe = addBarButton(bar, this, QStringLiteral("Btn_Hilfe"), QStringLiteral(" &Hilfe"), QKeySequence(Qt::Key_F1));
    bar->addStretch();
    lay->addLayout(bar);

    auto* form = new QFormLayout;
    auto feld = [&](QLineEdit*& e, const QString& name, const QString& label, int laenge) {
        e = new QLineEdit(this);
        e->setObjectName(name);
        e->setMaxLength(laenge); // the column's length: nothing typed is lost when stored
        form->addRow(label, e);
    };
    feld(m_firma, QStringLiteral("FIRMA"), QStringLiteral("Firma:"), 40);
    feld(m_str, QStringLiteral("STR"), QStringLiteral("Strasse:"), 35);
    feld(m_ort, QStringLiteral("ORT"), QStringLiteral("PLZ Ort:"), 35);
    feld(m_tel, QStringLiteral("TEL"), QStringLiteral("Tel:"), 20);
    feld(m_fax, QStringLiteral("FAX"), QStringLiteral("Fax:"), 20);
    feld(m_mail, QStringLiteral("MAIL"), QStringLiteral("E-Mail:"), 80);
    feld(m_kundenNr, QStringLiteral("KUNDENNR"), QStringLiteral("KundenNr:"), 7);
    lay->addLayout(form);

    connect(m_speichern, &QPushButton::clicked, this, [this] {
        if (Speichern())
            accept();
    });
    connect(m_abbruch, &QPushButton::clicked, this, &TForm_AbrFirma_bearb::Btn_AbbrechenClick);
    connect(m_hilfe, &QPushButton::clicked, this, [] { showHelp(1); });
    setFixedSize(460, 290);
    TVars::ApplyVistaLook(this);
}

void TForm_AbrFirma_bearb::fehler(const QString& nummer, const QString& aktion)
{
    m_firmen.firmen().close();
    MsgDlg(QStringLiteral("Error %1 : Fehler Form_AbrFirma_bearb : %2").arg(nummer, aktion), MsgKind::Information);
}

void TForm_AbrFirma_bearb::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    m_schliessen = false;
    m_bearbeitet = false;
    for (QLineEdit* ed : {m_firma, m_str, m_ort, m_tel, m_fax, m_mail, m_kundenNr}) {
        ed->clear();
        ed->setModified(false);
    }
    try {
        if (m_id >= 0) {
            const auto f = m_firmen.laden(m_id);
            if (!f)
                throw std::runtime_error("Abrechnungsfirma nicht gefunden");
            m_firma->setText(f->firma);
            m_str->setText(f->str);
            m_ort->setText(f->ort);
            m_tel->setText(f->tel);
            m_fax->setText(f->fax);
            m_mail->setText(f->mail);
            m_kundenNr->setText(f->kundenNr);
        }
        m_bearbeitet = true;
        m_firma->setFocus();
    } catch (const std::exception&) {
        fehler(QStringLiteral("0001"), QStringLiteral("Activate"));
        m_schliessen = true;
        QTimer::singleShot(0, this, [this] { QDialog::reject(); });
    }
}

bool TForm_AbrFirma_bearb::geaendert() const
{
    for (QLineEdit* ed : {m_firma, m_str, m_ort, m_tel, m_fax, m_mail, m_kundenNr})
        if (ed->isModified())
            return true;
    return false;
}

bool TForm_AbrFirma_bearb::Speichern()
{
    Abrechnungsfirma f;
    f.id = m_id;
    f.firma = m_firma->text();
    f.str = m_str->text();
    f.ort = m_ort->text();
    f.tel = m_tel->text();
    f.fax = m_fax->text();
    f.mail = m_mail->text();
    f.kundenNr = m_kundenNr->text();
    if (!Abrechnungsfirmen::adresseVollstaendig(f)) {
        MsgDlg(Abrechnungsfirmen::kMsgAdresse, MsgKind::Information, MsgButton::OK, 1);
        return false;
    }
    try {
        m_id = qint16(m_firmen.speichern(f));
        m_bearbeitet = false;
        m_schliessen = true;
        return true;
    } catch (const std::exception&) {
        fehler(QStringLiteral("0002"), QStringLiteral("Speichern"));
        m_bearbeitet = false;
        m_schliessen = true;
        QDialog::reject();
        return false;
    }
}

void TForm_AbrFirma_bearb::Btn_AbbrechenClick()
{
    m_bearbeitet = false;
    m_schliessen = true;
    QDialog::reject();
}

void TForm_AbrFirma_bearb::reject()
{
    // Escape and the window's close button ask like closing does.
    if (!m_schliessen && m_bearbeitet && geaendert()) {
        const int a = MsgDlg(QStringLiteral("Änderungen speichern?"), MsgKind::Confirmation, MsgButton::Yes | MsgButton::No);
        if (a == mrYes) {
            if (!Speichern())
                return;
            accept();
            return;
        }
    }
    m_bearbeitet = false;
    m_schliessen = true;
    QDialog::reject();
}

void TForm_AbrFirma_bearb::closeEvent(QCloseEvent* e)
{
    if (m_schliessen) {
        QDialog::closeEvent(e);
        return;
    }
    e->ignore();
    reject();
}

}
