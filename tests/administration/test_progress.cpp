/*
 * Checks TestProgressFile, which saves and loads an unfinished presentation (slot, record count,
 * disk serial, language, current item, client record and per-item answers) in the station
 * directory, and checks how a Presentation picks up again from it. Load returns an empty result
 * when the file is absent and throws runtime_error when the file is damaged.
 */
#include "PresentationHarness.h"
#include "administration/TestProgress.h"

#include <QFile>
#include <gtest/gtest.h>
#include <sys/stat.h>

TEST(TestProgressFile, RoundTripReadableOnlyByTheStationUser) {
    QTemporaryDir dir;
    const QString path = TestProgressFile::PathIn(dir.path());
    EXPECT_FALSE(TestProgressFile::Load(path).has_value());
    TestProgress p;
    p.slot = 7;
    p.recordCount = 6;
    p.diskSerial = "AB12C";
    p.language = "Spanish";
    p.currentItem = 93;
    p.record = SampleRecord(7);
    // Answers are indexed by item number from 1. The value 1 + i % 4 cycles through 2, 3, 4, 1, so
    // item 1 gets 2 and item 4 gets 1.
    for (int i = 1; i <= 92; ++i) p.answers[size_t(i)] = 1 + i % 4;
    TestProgressFile::Save(path, p);
    struct stat st {};
    ASSERT_EQ(::stat(QFile::encodeName(path).constData(), &st), 0);
    // The file is written with mode 0600, so only the owner can read or write it.
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    const auto back = TestProgressFile::Load(path);
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(back->slot, 7);
    EXPECT_EQ(back->recordCount, 6);
    EXPECT_EQ(back->diskSerial, "AB12C");
    EXPECT_EQ(back->language, "Spanish");
    EXPECT_EQ(back->currentItem, 93);
    EXPECT_EQ(back->record, p.record);
    EXPECT_EQ(back->answers, p.answers);

    // The three damaged forms are: no header at all, a header whose slot is not a number, and a
    // real file cut to 60 bytes. Each must throw rather than be read as absent.
    for (const QByteArray& damaged : {QByteArray("junk"), QByteArray("QOR-II test in progress 1\nslot=x\n"),
                                      ReadBytes(path).left(60)}) {
        WriteBytes(path, damaged);
        EXPECT_THROW(TestProgressFile::Load(path), std::runtime_error);
    }
}

TEST(TestProgressFile, KeptAfterEveryAnswerAndResumedWhereItStopped) {
    TestProgress saved;
    {
        PresentationHarness h;
        h.Start();
        h.AnswerUpTo(90);
        h.presentation->FlushProgress();
        // AnswerUpTo(90) leaves item 90 current and unanswered. Its slot in answers is 0, and the
        // record's answer string has '0' in the 90th place.
        const auto p = TestProgressFile::Load(TestProgressFile::PathIn(h.station.state.StationDir));
        ASSERT_TRUE(p.has_value());
        EXPECT_EQ(p->currentItem, 90);
        EXPECT_EQ(p->slot, 3);
        EXPECT_EQ(p->answers[89], 1);
        EXPECT_EQ(p->answers[90], 0);
        EXPECT_EQ(p->record.Get(Field::Answers).left(90), QString(89, '1') + "0");
        saved = *p;
    }
    PresentationHarness h;
    h.presentation->Load();
    h.presentation->Resume(saved);
    EXPECT_FALSE(h.instructionsVisible);
    EXPECT_EQ(h.presentation->CurrentItem(), 90);
    EXPECT_EQ(h.focus.kind, PresentationFocus::Question);
    EXPECT_EQ(h.presentation->Answer(89), 1);
    h.Answer(3);
    EXPECT_EQ(h.presentation->Answer(90), 4);

    // Stopped on the first item of a section: its instructions come first.
    saved.currentItem = 119;
    PresentationHarness atSection;
    atSection.presentation->Load();
    atSection.presentation->Resume(saved);
    EXPECT_TRUE(atSection.instructionsVisible);
    EXPECT_EQ(atSection.presentation->InstructionSection(), 3);
}
