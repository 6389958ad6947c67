-- The question bank. Tables are listed in the order they are created here.
CREATE TABLE English (
    ID INTEGER NOT NULL,
    TestQuestion TEXT,
    QuestionAudio TEXT,
    ANSWER1 TEXT, ANSWER2 TEXT, ANSWER3 TEXT, ANSWER4 TEXT, ANSWER5 TEXT,
    ChoiceAudio1 TEXT, ChoiceAudio2 TEXT, ChoiceAudio3 TEXT, ChoiceAudio4 TEXT, ChoiceAudio5 TEXT
);
CREATE TABLE Spanish (
    ID INTEGER NOT NULL,
    TestQuestion TEXT,
    QuestionAudio TEXT,
    ANSWER1 TEXT, ANSWER2 TEXT, ANSWER3 TEXT, ANSWER4 TEXT, ANSWER5 TEXT,
    ChoiceAudio1 TEXT, ChoiceAudio2 TEXT, ChoiceAudio3 TEXT, ChoiceAudio4 TEXT, ChoiceAudio5 TEXT
);
-- The answer-sheet layout: one row per mark field, read in stored order.
CREATE TABLE ScanItem (
    LocationName TEXT,
    r REAL, theta REAL,
    X INTEGER, y INTEGER,
    DimY INTEGER, dimx INTEGER,
    dy REAL, dx REAL
);
