#include "heatingcosts/ui/TForm_qmHeiz.h"

#include "core/Messages.h"
#include "core/TVars.h"
#include "core/db/DbError.h"

#include <QComboBox>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace domv {

TForm_qmHeiz::TForm_qmHeiz(Database& db, QWidget* parent)
    : QDialog(parent)
    , m_db(db)
{
    setObjectName(QStringLiteral("Form_qmHeiz"));
    setWindowTitle(QStringLiteral("Umlageschlüssel m² Wohnfläche"));
    auto* lay = new QVBoxLayout(this);
    m_objekt = new QLabel(this);
    m_objekt->setObjectName(QStringLiteral("LabelObjekt"));
    QFont f = m_objekt->font();
    f.setBold(true);
    m_objekt->setFont(f);
    lay->addWidget(m_objekt);
    auto* hinweis = new QLabel(QStringLiteral("Bitte wählen Sie die Umlageschlüssel, in denen die m² Wohnfläche der "
                                              "Einheiten für Heizung und Warmwasser stehen."),
                               this);
    hinweis->setWordWrap(true);
    lay->addWidget(hinweis);
    auto* g = new QGridLayout;
    g->addWidget(new QLabel(QStringLiteral("qm Wohnfläche Heizung:"), this), 0, 0);
    g->addWidget(new QLabel(QStringLiteral("qm Wohnfläche Warmwasser:"), this), 1, 0);
    m_heiz = new QComboBox(this);
    m_heiz->setObjectName(QStringLiteral("cmbQmHeiz"));
    m_warmw = new QComboBox(this);
    m_warmw->setObjectName(QStringLiteral("cmbQmWarmw"));
    g->addWidget(m_heiz, 0, 1);
    g->addWidget(m_warmw, 1, 1);
    lay->addLayout(g);
    auto* knoepfe = new QHBoxLayout;
    knoepfe->addStretch();
    m_ok = new QPushButton(QStringLiteral("&Zurück"), this);
    m_ok->setObjectName(QStringLiteral("Btn_OK"));
    m_abbruchKnopf = new QPushButton(QStringLiteral("&Abbruch"), this);
    m_abbruchKnopf->setObjectName(QStringLiteral("Btn_Abbruch"));
    knoepfe->addWidget(m_ok);
    knoepfe->addWidget(m_abbruchKnopf);
    lay->addLayout(knoepfe);

    // Choosing an entry takes the key at once, as leaving the box did.
    connect(m_heiz, &QComboBox::currentIndexChanged, this, [this] {
        if (m_laden)
            return;
        m_heizGeaendert = true;
        uebernehmen(m_heiz, m_qm.heiz, m_qm.heizBez);
    });
    connect(m_warmw, &QComboBox::currentIndexChanged, this, [this] {
        if (m_laden)
            return;
        m_warmwGeaendert = true;
        uebernehmen(m_warmw, m_qm.warmw, m_qm.warmwBez);
    });
    connect(m_ok, &QPushButton::clicked, this, &TForm_qmHeiz::Btn_OKClick);
    connect(m_abbruchKnopf, &QPushButton::clicked, this, [this] {
        m_abbruch = true;
        reject();
    });
    setFixedSize(460, 190);
    TVars::ApplyVistaLook(this);
}

void TForm_qmHeiz::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    FormShow();
}

void TForm_qmHeiz::keyPressEvent(QKeyEvent* e)
{
    // Enter moves on from a combo box instead of closing the dialog.
    if ((e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) && (m_heiz->hasFocus() || m_warmw->hasFocus())) {
        focusNextChild();
        return;
    }
    QDialog::keyPressEvent(e);
}

void TForm_qmHeiz::uebernehmen(QComboBox* combo, int& nr, QString& bez)
{
    const QString text = combo->currentText();
    if (text.trimmed().isEmpty()) {
        nr = 0;
        bez.clear();
        return;
    }
    nr = text.section(u' ', 0, 0).toInt();
    const int trenner = text.indexOf(QStringLiteral(" - "));
    bez = trenner >= 0 ? text.mid(trenner + 3) : QString();
}

void TForm_qmHeiz::FormShow()
{
    m_laden = true;
    m_abbruch = true;
    m_objekt->setText(QStringLiteral("%1 -> %2, %3, %4").arg(m_haus.nr(), m_haus.obez, m_haus.ostrasse, m_haus.oplzort));
    m_qm = {};
    m_heizGeaendert = m_warmwGeaendert = false;
    QStringList liste;
    try {
        liste = Exportdaten::schluesselListe(m_db, m_haus.onr, m_haus.art);
    } catch (const DbError& e) {
        // The owner-side keys name their read; the tenant side's failure shows as the program shows it.
        if (m_haus.art == QStringLiteral("1"))
            MsgDlg(QStringLiteral("Error 0002 : Fehler qmHeiz : getEuschlu"), MsgKind::Information);
        else
            MsgDlg(e.message(), MsgKind::Error);
    }
    const Exportdaten::QmSchluessel gespeichert = Exportdaten::qmSchluesselLesen(m_db, m_haus.onr);
    auto fuellen = [&](QComboBox* c, int nr, const QString& bez, int& zielNr, QString& zielBez) {
        c->clear();
        c->addItem(QString());
        c->addItems(liste);
        int i = nr > 0 ? c->findText(QStringLiteral("%1 - %2").arg(nr).arg(bez)) : -1;
        c->setCurrentIndex(std::max(i, 0));
        if (i > 0) {
            zielNr = nr;
            zielBez = bez;
        }
    };
    fuellen(m_heiz, gespeichert.heiz, gespeichert.heizBez, m_qm.heiz, m_qm.heizBez);
    fuellen(m_warmw, gespeichert.warmw, gespeichert.warmwBez, m_qm.warmw, m_qm.warmwBez);
    m_laden = false;
}

void TForm_qmHeiz::Btn_OKClick()
{
    if (m_qm.heiz <= 0) {
        MsgDlg(Exportdaten::kMsgQmHeiz, MsgKind::Information, MsgButton::OK, 28);
        return;
    }
    if (m_qm.warmw <= 0) {
        MsgDlg(Exportdaten::kMsgQmWarmw, MsgKind::Information, MsgButton::OK, 28);
        return;
    }
    try {
        Exportdaten::qmSchluesselSpeichern(m_db, m_haus.onr, m_qm, m_heizGeaendert, m_warmwGeaendert);
    } catch (const std::exception&) {
        MsgDlg(QStringLiteral(" Error 0001 : Fehler qm Heiz : OK."), MsgKind::Information);
        reject();
        return;
    }
    m_abbruch = false;
    accept();
}

}
