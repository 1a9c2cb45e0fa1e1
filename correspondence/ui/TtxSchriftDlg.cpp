#include "correspondence/ui/TtxSchriftDlg.h"
#include "core/Messages.h"
#include "core/TVars.h"
#include "correspondence/ui/OkAbbruchLeiste.h"
#include "correspondence/ui/TX.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFontComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace domv {

TtxSchriftDlg::TtxSchriftDlg(TX& tx, QWidget* parent)
    : QDialog(parent)
    , m_tx(tx)
{
    setObjectName(QStringLiteral("txSchriftDlg"));
    setWindowTitle(QStringLiteral("Schriftart"));
    m_schrift = new QFontComboBox(this);
    m_schrift->setObjectName(QStringLiteral("SchriftCBox"));
    m_schrift->setCurrentFont(QFont(m_tx.FontName()));
    m_groesse = new QComboBox(this);
    m_groesse->setObjectName(QStringLiteral("GroesseCBox"));
    m_groesse->setEditable(true);
    m_groesse->setInsertPolicy(QComboBox::NoInsert);
    for (int g : {8, 9, 10, 11, 12, 14, 16, 18, 20, 22, 24, 26, 28, 36, 48, 72})
        m_groesse->addItem(QString::number(g));
    m_groesse->setCurrentText(QString::number(m_tx.FontSize()));
    const char* namen[4] = {"FettCBox", "KursivCBox", "UnterstrichenCBox", "DurchgestrichenCBox"};
    const QString texte[4] = {QStringLiteral("&Fett"), QStringLiteral("&Kursiv"), QStringLiteral("&Unterstrichen"),
                              QStringLiteral("&Durchgestrichen")};
    const bool an[4] = {m_tx.FontBold(), m_tx.FontItalic(), m_tx.FontUnderline(), m_tx.FontStrikethru()};
    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Schrift&art:"), m_schrift);
    form->addRow(QStringLiteral("Schrift&größe:"), m_groesse);
    for (int i = 0; i < 4; ++i) {
        m_stil[i] = new QCheckBox(texte[i], this);
        m_stil[i]->setObjectName(QString::fromLatin1(namen[i]));
        m_stil[i]->setChecked(an[i]);
        form->addRow(QString(), m_stil[i]);
    }
    okAbbruchLeiste(this, form, [this] { OKBtnClick(); });
    TVars::ApplyVistaLook(this);
}

void TtxSchriftDlg::OKBtnClick()
{
    bool ok = false;
    const int g = m_groesse->currentText().trimmed().toInt(&ok);
    if (!ok || g < 1 || g > 1638) {
        MsgDlg(QStringLiteral("Bitte eine ganze Schriftgröße von 1 bis 1638 eingeben."), MsgKind::Information);
        return;
    }
    m_tx.setFontName(m_schrift->currentFont().family());
    m_tx.setFontSize(g);
    m_tx.setFontBold(m_stil[0]->isChecked());
    m_tx.setFontItalic(m_stil[1]->isChecked());
    m_tx.setFontUnderline(m_stil[2]->isChecked());
    m_tx.setFontStrikethru(m_stil[3]->isChecked());
    accept();
}

}
