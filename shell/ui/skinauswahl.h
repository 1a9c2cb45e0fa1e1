#pragma once
#include <QDialog>

class QButtonGroup;
class QLabel;
class QPushButton;
class QTableWidget;

namespace domv {

// The style gallery: each gallery button previews its style on every open window.
// "Auswahl" and any other way of closing return OK with the previewed style;
// "Abbruch" returns OK with the style and image index the gallery was opened with,
// so that the caller re-applies that one.
class TSkinAuswahlDlg : public QDialog {
    Q_OBJECT
public:
    explicit TSkinAuswahlDlg(QWidget* parent = nullptr);

    int SkinIndex = 16; // set by the caller before showing, read after
    int ImageIndex = 0;

    void SkinAnwenden(int index);
    QPushButton* galleryButton(int skinIndex) const;

    QLabel* LabelVista = nullptr;
    QLabel* LabelInfo = nullptr;
    QTableWidget* PreviewGrid = nullptr;
    QPushButton* OKBtn = nullptr;
    QPushButton* CancelBtn = nullptr;

public slots:
    void reject() override;

protected:
    void showEvent(QShowEvent* e) override;

private:
    QButtonGroup* m_gallery = nullptr;
    int m_skinBeimZeigen = 16;
    int m_imageBeimZeigen = 0;
};

}
