#include "heatingcosts/ui/TForm_Umlage2.h"

#include "core/Messages.h"
#include "core/TVars.h"
#include "core/db/Database.h"
#include "core/db/UnitOfWork.h"
#include "core/ui/DialogParts.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace domv {

namespace {
const QString kFehlerHeiz = QStringLiteral(" Error 0003 : Fehler Umlage : Cmb.");
const QString kFehlerWasser = QStringLiteral(" Error 0002 : Fehler Umlage : Cmb.");
}

TForm_Umlage2::TForm_Umlage2(Database& db, QWidget* parent)
    : QDialog(parent)
    , m_db(db)
{
    setObjectName(QStringLiteral("Form_Umlage2"));
    setWindowTitle(QStringLiteral("Umlageschlüssel"));
    auto* lay = new QVBoxLayout(this);
    auto* leiste = new QHBoxLayout;
    m_ok = new QPushButton(QStringLiteral("&Zurück"), this);
    m_ok->setObjectName(QStringLiteral("Btn_OK"));
    m_ok->setShortcut(QKeySequence(QStringLiteral("Ctrl+Z")));
    m_abbruch = new QPushButton(QStringLiteral("&Abbruch"), this);
    m_abbruch->setObjectName(QStringLiteral("Btn_Abbruch"));
    m_abbruch->setShortcut(QKeySequence(QStringLiteral("Ctrl+A")));
    leiste->addWidget(m_ok);
    leiste->addWidget(m_abbruch);
    leiste->addStretch();
    lay->addLayout(leiste);
    m_objekt = new QLabel(this);
    m_objekt->setObjectName(QStringLiteral("lbl_Obj"));
    QFont f = m_objekt->font();
    f.setBold(true);
    m_objekt->setFont(f);
    lay->addWidget(m_objekt);
    m_tabs = new QTabWidget(this);
    auto seite = [&](QComboBox*& box, const char* name, const QString& text, const QString& titel) {
        auto* w = new QWidget;
        auto* fl = new QFormLayout(w);
        box = new QComboBox(w);
        box->setObjectName(QString::fromLatin1(name));
        box->setMinimumWidth(260);
        fl->addRow(text, box);
        m_tabs->addTab(w, titel);
    };
    seite(m_heiz, "CmbUmlage", QStringLiteral("Umlageschlüssel Heizkosten:"), QStringLiteral("Heizkosten"));
    seite(m_wasser, "CmbUmlageWasser", QStringLiteral("Umlageschlüssel Wasserkosten:"), QStringLiteral("Wasserkosten"));
    lay->addWidget(m_tabs);
    auto* text = new QLabel(QStringLiteral("Die von Ihrer Abrechnungsfirma gelieferten Kosten werden als Festbeträge in den hier "
                                           "gewählten Umlageschlüssel der Wohnungsanteile eingetragen. Angeboten werden nur "
                                           "Umlageschlüssel der Art Festbetrag."),
                            this);
    text->setWordWrap(true);
    lay->addWidget(text);

    connect(m_heiz, &QComboBox::currentIndexChanged, this, [this] {
        CmbUmlageChange(m_heiz, m_wasser,
                        QStringLiteral("Schlüssel nicht zulässig bereits als Kaltwasser-Umlageschlüssel angegeben."), m_heizGeaendert);
        lesen(m_heiz, m_umlage.heiz, m_umlage.heizBez, kFehlerHeiz);
    });
    connect(m_wasser, &QComboBox::currentIndexChanged, this, [this] {
        CmbUmlageChange(m_wasser, m_heiz,
                        QStringLiteral("Schlüssel nicht zulässig bereits als Heizkosten-Umlageschlüssel angegeben."), m_wasserGeaendert);
        lesen(m_wasser, m_umlage.wasser, m_umlage.wasserBez, kFehlerWasser);
    });
    connect(m_ok, &QPushButton::clicked, this, &TForm_Umlage2::Btn_OKClick);
    connect(m_abbruch, &QPushButton::clicked, this, &QDialog::reject);
    setFixedSize(440, 230);
    DialogParts::helpKey(this, 28);
    TVars::ApplyVistaLook(this);
}

void TForm_Umlage2::setHaus(int onr, const QString& kopf, const QStringList& schluessel,
                            const Ergebnisuebernahme::Umlage& gespeichert, Art art)
{
    m_laden = true;
    m_onr = onr;
    m_art = art;
    m_objekt->setText(kopf);
    auto fuellen = [&](QComboBox* box, int nr, const QString& bez) {
        box->clear();
        box->addItem(QString());
        box->addItems(schluessel);
        // A key whose item no longer exists leaves the box without selection.
        const int i = nr != 0 ? box->findText(QString::number(nr) + QStringLiteral(" - ") + bez) : -1;
        box->setCurrentIndex(std::max(i, 0));
    };
    fuellen(m_heiz, gespeichert.heiz, gespeichert.heizBez);
    fuellen(m_wasser, gespeichert.wasser, gespeichert.wasserBez);
    m_tabs->setCurrentIndex(art == Art::D ? 0 : 1);
    m_laden = false;
}

void TForm_Umlage2::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    FormShow();
}

void TForm_Umlage2::FormShow()
{
    // The boxes keep their preselection; only a box that is touched is stored again.
    m_umlage = {};
    m_heizGeaendert = m_wasserGeaendert = false;
    lesen(m_heiz, m_umlage.heiz, m_umlage.heizBez, kFehlerHeiz);
    lesen(m_wasser, m_umlage.wasser, m_umlage.wasserBez, kFehlerWasser);
    (m_art == Art::D ? m_heiz : m_wasser)->setFocus();
}

void TForm_Umlage2::keyPressEvent(QKeyEvent* e)
{
    // Enter moves on from a box instead of closing the dialog.
    if ((e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) && (m_heiz->hasFocus() || m_wasser->hasFocus())) {
        focusNextChild();
        return;
    }
    QDialog::keyPressEvent(e);
}

void TForm_Umlage2::CmbUmlageChange(QComboBox* box, QComboBox* andere, const QString& meldung, bool& geaendert)
{
    if (m_laden)
        return;
    if (!box->currentText().isEmpty() && box->currentText() == andere->currentText()) {
        MsgDlg(meldung, MsgKind::Error, MsgButton::OK, 28);
        m_laden = true;
        box->setCurrentIndex(0);
        m_laden = false;
        box->setFocus();
        return;
    }
    geaendert = true;
}

void TForm_Umlage2::lesen(QComboBox* box, int& nr, QString& bez, const QString& fehler)
{
    const QString text = box->currentText();
    nr = 0;
    bez.clear();
    if (text.trimmed().isEmpty())
        return;
    bool zahl = false;
    const int n = text.section(u' ', 0, 0).toInt(&zahl);
    if (!zahl) {
        MsgDlg(fehler, MsgKind::Information);
        return;
    }
    nr = n;
    const int trenner = text.indexOf(QStringLiteral(" - "));
    bez = trenner >= 0 ? text.mid(trenner + 3) : QString();
}

void TForm_Umlage2::Btn_OKClick()
{
    // A box without a key (empty, or a text without its number) is none.
    if (m_art == Art::D && m_umlage.heiz <= 0) {
        MsgDlg(QStringLiteral("Bitte geben Sie einen Heizkosten-Umlageschlüssel an."), MsgKind::Information, MsgButton::OK, 28);
        return;
    }
    if (m_art == Art::W && m_umlage.wasser <= 0) {
        MsgDlg(QStringLiteral("Bitte geben Sie einen Wasserkosten-Umlageschlüssel an."), MsgKind::Information, MsgButton::OK, 28);
        return;
    }
    try {
        UnitOfWork uow(m_db);
        Ergebnisuebernahme::speichern(m_db, m_onr, m_umlage, m_heizGeaendert, m_wasserGeaendert);
        uow.commit();
    } catch (const std::exception&) {
        MsgDlg(QStringLiteral(" Error 0001 : Fehler Umlage : OK."), MsgKind::Information);
        reject();
        return;
    }
    accept();
}

}
