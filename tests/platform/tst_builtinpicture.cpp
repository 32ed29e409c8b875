/*
 * Checks that BuiltInPicture turns each bitmap, icon and cursor resource into a pixmap equal,
 * pixel for pixel, to the painted PNG under resources/images. A missing resource must give a null
 * pixmap, and an icon gets one size per added resource. MappedFiles::containing("/imageformats/")
 * must report 0 before the first load and again after all the others, so loading must not pull in
 * an image format plugin.
 */
#include "platform/builtinpicture.h"

#include <QIcon>
#include <QImageReader>
#include <QtTest>

#include "mappedfiles.h"

// The pictures built into the game, read without a single image format plugin.
class TestBuiltInPicture : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // Registers the brimora resources so that the :/ paths resolve.
        Q_INIT_RESOURCE(brimora);
        QCOMPARE(MappedFiles::containing("/imageformats/"), 0);
    }

    void everyPictureLoads_data()
    {
        QTest::addColumn<QString>("resource");
        QTest::addColumn<QString>("file"); // the picture as painted, in resources/images
        QTest::newRow("logo") << ":/bitmaps/999.png"
                              << "logo-999.png";
        QTest::newRow("banner") << ":/bitmaps/888.png"
                                << "banner-888.png";
        QTest::newRow("mail") << ":/bitmaps/333.png"
                              << "mail-333.png";
        QTest::newRow("icon 16") << ":/icons/199-16.png"
                                 << "icon-16.png";
        QTest::newRow("icon 48") << ":/icons/199-48.png"
                                 << "icon-48.png";
        QTest::newRow("pen pointer") << ":/cursors/RD_PEN.png"
                                     << "cursor-pen.png";
    }

    void everyPictureLoads()
    {
        QFETCH(QString, resource);
        QFETCH(QString, file);
        const QPixmap picture = BuiltInPicture::load(resource);
        QVERIFY(!picture.isNull());
        // The reference is read with PNG named and auto-detection off, then converted to the
        // loaded picture's format so that only pixels are compared.
        QImageReader painted(QStringLiteral(BRIMORA_FIXTURES_DIR "/../../resources/images/") + file, "png");
        painted.setAutoDetectImageFormat(false);
        QCOMPARE(picture.toImage(), painted.read().convertToFormat(picture.toImage().format()));
        // The same name with .gone appended exists nowhere and must load as a null pixmap.
        QVERIFY(BuiltInPicture::load(resource + QStringLiteral(".gone")).isNull());
    }

    void theIconHasEverySize()
    {
        QIcon icon;
        for (const int size : {16, 32, 48})
            BuiltInPicture::addTo(icon, QStringLiteral(":/icons/199-%1.png").arg(size));
        // The three resources must add exactly the 16, 32 and 48 pixel sizes.
        QCOMPARE(icon.availableSizes(), (QList<QSize>{QSize(16, 16), QSize(32, 32), QSize(48, 48)}));
    }

    void noImageFormatPluginIsLoaded() { QCOMPARE(MappedFiles::containing("/imageformats/"), 0); }
};

QTEST_MAIN(TestBuiltInPicture)
#include "tst_builtinpicture.moc"
