#include "text/MessageData.h"

#include <iterator>

namespace
{
// Column order of every row.
enum ECOLUMN : int
{
    // The values are indexes into a row, so this order and the order of the texts in the rows must
    // change together. Column 0 also serves the languages without a column of their own: French,
    // Italian, German, Dutch, Hungarian, Arabic, Norwegian, Polish, Turkish and Ukrainian.
    ECOLUMN_ENGLISH = 0,
    // Simplified comes before Traditional here, while ELANGUAGE has Traditional as 1 and
    // Simplified as 2. A language number used directly as a column would swap the two scripts, so
    // go through GetColumn.
    ECOLUMN_CHINESE_SIMPLIFIED = 1,
    ECOLUMN_CHINESE_TRADITIONAL = 2,
    ECOLUMN_JAPANESE = 3,
    ECOLUMN_INDONESIAN = 4,
    ECOLUMN_THAI = 5,
    ECOLUMN_KOREAN = 6,
    ECOLUMN_RUSSIAN = 7,
    ECOLUMN_SPANISH = 8,
    // The highest index, one below LANGUAGE_COLUMN_COUNT. A further column needs that count raised
    // and a text added to each row: a row with fewer texts than the count still compiles and ends
    // in null pointers, which Get would return. A comma left out between two texts has the same
    // effect, since neighbouring literals join into one and the later texts move a column to the
    // left.
    ECOLUMN_PORTUGUESE = 9,
};

// A text that reads the same in every language (names of people).
#define WP_ALL_COLUMNS(s) {s, s, s, s, s, s, s, s, s, s}

// One row per MSG_ID, in id order: English, Chinese simplified, Chinese traditional, Japanese,
// Indonesian, Thai, Korean, Russian, Spanish, Portuguese.
constexpr const char* s_aszMessages[][CMessageData::LANGUAGE_COLUMN_COUNT] = {
    // MSG_ID_SHARE
    {"Share", "分享", "分享", "シェア", "Bagikan", "แชร์", "공유", "Репост", "Compartir", "Partilhar"},
    // MSG_ID_EXIT
    {"Exit", "退出", "離開", "終了", "Keluar", "ออก", "종료", "Выход", "Salir", "Sair"},
    // MSG_ID_BACK
    {"Back", "返回", "返回", "戻る", "Kembali", "กลับ", "뒤로", "Назад", "Volver", "Voltar"},
    // MSG_ID_RETRY
    {"Retry", "再来!", "再來!", "もう1回", "Coba lagi", "เริ่มใหม่", "다시!", "Повторить", "Reintentar", "Tentar de novo"},
    // MSG_ID_RATE
    {"Rate", "评分", "評分", "評価する", "Beri nilai", "ให้คะแนน", "평가하기", "Оценить", "Valorar", "Avaliar"},
    // MSG_ID_ON
    {"On", "开", "開", "On", "Hidup", "เปิด", "ON", "Вкл", "Sí", "Ligado"},
    // MSG_ID_OFF
    {"Off", "关", "關", "OFF", "Mati", "ปิด", "OFF", "Откл", "No", "Desligado"},
    // MSG_ID_MORE_GAMES
    {"More Games", "更多游戏", "更多遊戲", "その他のゲーム", "Game2 Lain", "เกมส์อื่นๆ!", "자세히게임", "Другие игры",
     "Más juegos", "Mais jogos"},
    // MSG_ID_PRIVACY_POLICY
    {"Privacy Policy", "隐私政策", "隱私權政策", "プライバシーポリシー", "Kebijakan Privasi", "นโยบายความเป็นส่วนตัว",
     "개인정보 처리방침", "Конфиденциальность", "Política de privacidad", "Política de Privacidade"},
    // MSG_ID_TIME
    {"Time", "时间", "時間", "タイム", "Waktu", "เวลา", "시간", "Время", "Tiempo", "Tempo"},
    // MSG_ID_BEST
    {"Best", "最佳", "最佳", "ベスト", "Terbaik", "ดีที่สุด", "최고", "Рекорд", "Mejor", "Melhor"},
    // MSG_ID_SCORE
    {"Score", "得分", "得分", "スコア", "Skor", "คะแนน", "점수", "Счёт", "Puntuación", "Pontuação"},
    // MSG_ID_BEST_SCORE
    {"Best Score", "最高分", "最高分", "ベストスコア", "Skor Terbaik", "คะแนนสูงสุด", "최고 점수", "Лучший счёт",
     "Mejor puntuación", "Melhor pontuação"},
    // MSG_ID_RESULTS
    {"Results", "成绩", "成績", "結果", "Hasil", "ผลลัพธ์", "결과", "Итоги", "Resultados", "Resultados"},
    // MSG_ID_STAGE
    {"Stage", "关卡", "關卡", "ステージ", "Tahap", "ด่าน", "스테이지", "Этап", "Nivel", "Fase"},
    // MSG_ID_NEW
    {"*NEW*", "*脑力强*", "*腦力強*", "*すごい*", "*Baru*", "*สถิติใหม่*", "*새로운*", "*НОВЫЙ*", "*NUEVO*", "*NOVO*"},
    // MSG_ID_SETTINGS
    {"Settings", "设置", "設定", "設定", "Pengaturan", "ตั้งค่า", "설정", "Настройки", "Ajustes", "Configurações"},
    // MSG_ID_SOUND
    {"Sound", "音效", "音效", "サウンド", "Suara", "เสียง", "사운드", "Звук", "Sonido", "Som"},
    // MSG_ID_CREDITS
    {"Credits", "制作人员", "製作群", "クレジット", "Kredit", "เครดิต", "크레딧", "Авторы", "Créditos", "Créditos"},
    // MSG_ID_CREDIT_01 to MSG_ID_CREDIT_11: authors of the fonts and libraries the game ships with,
    // by family name
    WP_ALL_COLUMNS("Johan Aakerlund"),
    WP_ALL_COLUMNS("Mark Adler"),
    WP_ALL_COLUMNS("Behdad Esfahbod"),
    WP_ALL_COLUMNS("Jean-loup Gailly"),
    WP_ALL_COLUMNS("Arseny Kapoulkine"),
    WP_ALL_COLUMNS("Sam Lantinga"),
    WP_ALL_COLUMNS("Werner Lemberg"),
    WP_ALL_COLUMNS("Glenn Randers-Pehrson"),
    WP_ALL_COLUMNS("Daniel Stenberg"),
    WP_ALL_COLUMNS("Cosmin Truta"),
    WP_ALL_COLUMNS("David Turner"),
    // MSG_ID_LEADERBOARD
    {"Leaderboard", "排行榜", "排行榜", "ランキング", "Papan Skor", "อันดับ", "순위표", "Рейтинг", "Clasificación",
     "Classificação"},
    // MSG_ID_PLAYER
    {"Player:", "玩家:", "玩家:", "名前:", "Pemain:", "ผู้เล่น:", "이름:", "Игрок:", "Nombre:", "Nome:"},
    // MSG_ID_NAME_PLACEHOLDER
    {"<name>", "<昵称>", "<昵稱>", "<名前>", "<nama>", "<ชื่อ>", "<이름>", "<name>", "<name>", "<nome>"},
    // MSG_ID_GET
    {"Get", "获取", "取得", "入手", "Unduh", "รับเลย", "받기", "Скачать", "Obtener", "Obter"},
    // MSG_ID_OPEN
    {"Open", "打开", "開啟", "開く", "Buka", "เปิด", "열기", "Открыть", "Abrir", "Abrir"},
    // MSG_ID_SHARE_TEXT_01
    {"Brain~ny~~ #Wobbleparade", "超烧脑~~ #摇摆大游行#", "超燒腦~~ #搖擺大遊行#", "頭フル回転〜〜 #ウォブルパレード",
     "Otak encer~~ #Wobbleparade", "สมองไว~~ #Wobbleparade", "머리가 말랑말랑~~ #Wobbleparade",
     "Мозговито~~ #Wobbleparade", "Cerebrito~~ #Wobbleparade", "Cérebro a mil~~ #Wobbleparade"},
    // MSG_ID_SHARE_TEXT_02
    {"Absorbed. #Wobbleparade", "玩到停不下来。#摇摆大游行#", "玩到停不下來。#搖擺大遊行#",
     "夢中です。 #ウォブルパレード", "Asyik banget. #Wobbleparade", "ติดงอมแงม #Wobbleparade",
     "푹 빠졌어요. #Wobbleparade", "Затянуло. #Wobbleparade", "Enganchado. #Wobbleparade", "Viciado. #Wobbleparade"},
    // MSG_ID_SHARE_TEXT_03
    {"Love it #Wobbleparade", "爱了爱了 #摇摆大游行#", "超愛的 #搖擺大遊行#", "大好き #ウォブルパレード",
     "Suka banget #Wobbleparade", "ชอบมาก #Wobbleparade", "너무 좋아 #Wobbleparade", "Обожаю #Wobbleparade",
     "Me encanta #Wobbleparade", "Amei #Wobbleparade"},
    // MSG_ID_SHARE_TEXT_04
    {"I need my walnuts #Wobbleparade", "快给我核桃补补脑 #摇摆大游行#", "快給我核桃補補腦 #搖擺大遊行#",
     "脳にクルミが必要 #ウォブルパレード", "Butuh kacang kenari buat otakku #Wobbleparade",
     "ต้องกินวอลนัทบำรุงสมองแล้ว #Wobbleparade", "호두가 필요해 #Wobbleparade", "Мне нужны мои грецкие орехи #Wobbleparade",
     "Necesito mis nueces #Wobbleparade", "Preciso das minhas nozes #Wobbleparade"},
    // MSG_ID_SHARE_TEXT_05
    {"Are these cute guys heavy or what? :) #Wobbleparade", "这些小可爱是不是有点胖？:) #摇摆大游行#",
     "這些小可愛是不是有點胖？:) #搖擺大遊行#", "このかわいい子たち、重すぎない？ :) #ウォブルパレード",
     "Makhluk-makhluk lucu ini berat nggak sih? :) #Wobbleparade", "เจ้าตัวน่ารักพวกนี้อ้วนไปไหม? :) #Wobbleparade",
     "이 귀요미들 너무 무거운 거 아냐? :) #Wobbleparade", "Эти милашки тяжёлые или как? :) #Wobbleparade",
     "¿Estos bichitos tan monos pesan o qué? :) #Wobbleparade",
     "Esses fofinhos são pesados ou o quê? :) #Wobbleparade"},
    // MSG_ID_SHARE_TEXT_06
    {"My logical thinking can be better, right? #Wobbleparade", "我的逻辑思维还能更好，对吧？#摇摆大游行#",
     "我的邏輯思考還能更好，對吧？#搖擺大遊行#", "私の論理的思考、もっと伸びるよね？ #ウォブルパレード",
     "Logika berpikirku masih bisa lebih baik, kan? #Wobbleparade", "การคิดเชิงตรรกะของฉันยังดีขึ้นได้อีกใช่ไหม? #Wobbleparade",
     "내 논리력, 더 좋아질 수 있겠지? #Wobbleparade", "Моё логическое мышление может быть лучше, правда? #Wobbleparade",
     "Mi pensamiento lógico puede mejorar, ¿verdad? #Wobbleparade",
     "Meu raciocínio lógico pode melhorar, né? #Wobbleparade"},
    // MSG_ID_SHARE_TEXT_07
    {"Who's playing this too? :) #Wobbleparade", "还有谁也在玩？:) #摇摆大游行#", "還有誰也在玩？:) #搖擺大遊行#",
     "他にもやってる人いる？ :) #ウォブルパレード", "Siapa lagi yang main ini? :) #Wobbleparade",
     "ใครเล่นเกมนี้อยู่บ้าง? :) #Wobbleparade", "이 게임 하는 사람 또 있어? :) #Wobbleparade",
     "Кто ещё в это играет? :) #Wobbleparade", "¿Quién más está jugando a esto? :) #Wobbleparade",
     "Quem mais está jogando isso? :) #Wobbleparade"},
    // MSG_ID_SHARE_TEXT_08
    {"Loving the cute characters in #Wobbleparade", "好喜欢#摇摆大游行#里的萌角色", "好喜歡#搖擺大遊行#裡的可愛角色",
     "#ウォブルパレード のキャラがかわいすぎる", "Suka banget sama karakter lucu di #Wobbleparade",
     "หลงรักตัวละครน่ารักๆ ใน #Wobbleparade", "#Wobbleparade 캐릭터들 너무 귀여워",
     "Обожаю милых персонажей в #Wobbleparade", "Me encantan los personajes tan monos de #Wobbleparade",
     "Amando os personagens fofos de #Wobbleparade"},
    // MSG_ID_SHARE_TEXT_09
    {"Which is it? Which is it?! #Wobbleparade", "是哪个？到底是哪个？！#摇摆大游行#",
     "是哪個？到底是哪個？！#搖擺大遊行#", "どれ？どれなの？！ #ウォブルパレード",
     "Yang mana? Yang mana?! #Wobbleparade", "อันไหน? อันไหนกันแน่?! #Wobbleparade",
     "어느 거야? 어느 거냐고?! #Wobbleparade", "Который? Ну который?! #Wobbleparade",
     "¿Cuál es? ¡¿Cuál es?! #Wobbleparade", "Qual é? Qual é?! #Wobbleparade"},
    // MSG_ID_SHARE_TEXT_10
    {"What's your #Wobbleparade score?", "你在#摇摆大游行#拿了多少分？", "你在#搖擺大遊行#拿了幾分？",
     "#ウォブルパレード のスコアはいくつ？", "Berapa skor #Wobbleparade kamu?", "ได้คะแนน #Wobbleparade เท่าไหร่กัน?",
     "#Wobbleparade 몇 점 나왔어?", "Сколько у тебя очков в #Wobbleparade?", "¿Cuál es tu puntuación en #Wobbleparade?",
     "Qual é a sua pontuação no #Wobbleparade?"},
    // MSG_ID_NO_OTHER_GAMES
    {"No other games yet", "暂时还没有其他游戏", "目前還沒有其他遊戲", "ほかのゲームはまだありません",
     "Belum ada game lain", "ยังไม่มีเกมอื่น", "아직 다른 게임이 없어요", "Других игр пока нет", "Aún no hay otros juegos",
     "Ainda não há outros jogos"},
    // MSG_ID_LEADERBOARD_UNREACHABLE
    {"Can't reach the leaderboard — check your connection", "无法连接排行榜，\n请检查网络连接",
     "無法連線到排行榜，\n請檢查網路連線", "ランキングに接続できません。\n通信環境を確認してください",
     "Papan peringkat tidak dapat dijangkau — periksa koneksi Anda", "เชื่อมต่อกระดานคะแนนไม่ได้\nโปรดตรวจสอบการเชื่อมต่อ",
     "순위표에 연결할 수 없어요. 인터넷 연결을 확인해 주세요",
     "Не удаётся открыть таблицу рекордов — проверьте подключение",
     "No se puede acceder a la clasificación: revisa tu conexión",
     "Não foi possível acessar o ranking — verifique sua conexão"},
    // MSG_ID_TRY_AGAIN
    {"Try again", "重试", "重試", "再試行", "Coba lagi", "ลองอีกครั้ง", "다시 시도", "Повторить", "Reintentar",
     "Tentar de novo"},
    // MSG_ID_LEAVE_GAME
    {"Leave the game?", "要退出游戏吗？", "要離開遊戲嗎？", "ゲームを終了しますか？", "Keluar dari game?",
     "ออกจากเกมไหม?", "게임을 종료할까요?", "Выйти из игры?", "¿Salir del juego?", "Sair do jogo?"},
    // MSG_ID_PAGE_UNAVAILABLE
    {"This page isn't available", "此页面暂时无法打开", "此頁面暫時無法開啟", "このページは開けません",
     "Halaman ini tidak tersedia", "ไม่สามารถเปิดหน้านี้ได้", "이 페이지는 열 수 없어요", "Эта страница недоступна",
     "Esta página no está disponible", "Esta página não está disponível"},
    // MSG_ID_SAVE_FAILED
    {"Your progress could not be saved. Please check the free space on your device.",
     "无法保存游戏进度，\n请检查设备的剩余空间。", "無法儲存遊戲進度，\n請檢查裝置的剩餘空間。",
     "進行状況を保存できませんでした。\n端末の空き容量を確認してください。",
     "Progres kamu tidak dapat disimpan. Periksa ruang kosong di perangkatmu.",
     "บันทึกความคืบหน้าไม่สำเร็จ โปรดตรวจสอบพื้นที่ว่างในเครื่อง",
     "진행 상황을 저장하지 못했어요. 기기의 저장 공간을 확인해 주세요.",
     "Не удалось сохранить прогресс. Проверьте, есть ли свободное место на устройстве.",
     "No se ha podido guardar tu progreso. Comprueba el espacio libre del dispositivo.",
     "Não foi possível guardar o seu progresso. Verifique o espaço livre no dispositivo."},
    // MSG_ID_DAILY: the title's button and the daily results' title
    {"Daily", "每日挑战", "每日挑戰", "デイリー", "Harian", "รายวัน", "오늘의 퍼즐", "Задача дня", "Reto diario",
     "Desafio diário"},
    // MSG_ID_DAILY_STREAK: days in a row with a daily game played
    {"Streak", "连续天数", "連續天數", "連続日数", "Hari beruntun", "วันติดต่อกัน", "연속 일수", "Дней подряд", "Racha",
     "Dias seguidos"},
    // MSG_ID_DAILY_PRACTICE: a further daily game of the same day, which does not count
    {"Practice", "练习", "練習", "練習", "Latihan", "ฝึกซ้อม", "연습", "Тренировка", "Práctica", "Treino"},
    // MSG_ID_DAILY_SHARE: the result line; {day}, {score} and {streak} are filled in
    {"#Wobbleparade Daily {day} · Score {score} · Streak {streak}",
     "#摇摆大游行# 每日挑战 {day} · 得分 {score} · 连续 {streak} 天",
     "#搖擺大遊行# 每日挑戰 {day} · 得分 {score} · 連續 {streak} 天",
     "#ウォブルパレード デイリー {day} · スコア {score} · {streak}日連続",
     "#Wobbleparade Harian {day} · Skor {score} · {streak} hari beruntun",
     "#Wobbleparade รายวัน {day} · คะแนน {score} · ติดต่อกัน {streak} วัน",
     "#Wobbleparade 오늘의 퍼즐 {day} · 점수 {score} · {streak}일 연속",
     "#Wobbleparade Задача дня {day} · Очки: {score} · Дней подряд: {streak}",
     "#Wobbleparade Reto diario {day} · Puntos: {score} · Racha: {streak}",
     "#Wobbleparade Desafio diário {day} · Pontos: {score} · Dias seguidos: {streak}"},
    // MSG_ID_LEADERBOARD_TODAY: the leaderboard's switch to the day's table
    {"Today", "今日", "今日", "今日", "Hari ini", "วันนี้", "오늘", "Сегодня", "Hoy", "Hoje"},
    // MSG_ID_LEADERBOARD_ALL_TIME: and back to the all-time table
    {"All time", "总榜", "總榜", "総合", "Sepanjang masa", "ตลอดกาล", "역대", "За всё время", "Histórico", "Geral"},
    // MSG_ID_NO_SCORES_YET: a table nobody has played into yet
    {"No scores yet —\nbe the first!", "还没有成绩，\n快来抢第一！", "還沒有成績，\n快來搶第一！",
     "まだスコアがありません。\n一番乗りを目指そう！", "Belum ada skor —\njadilah yang pertama!",
     "ยังไม่มีคะแนน\nมาเป็นคนแรกกันเลย!", "아직 점수가 없어요.\n첫 기록을 세워 보세요!",
     "Пока нет результатов —\nстаньте первым!", "Aún no hay puntuaciones.\n¡Sé el primero!",
     "Ainda não há pontuações —\nseja o primeiro!"},
};

#undef WP_ALL_COLUMNS

// Catches a missing or surplus row, but not two rows in the wrong order. Put a new id and its row
// at the same place and renumber the ids after it, so that the id remains the row's index.
static_assert(std::size(s_aszMessages) == MSG_ID_COUNT, "one row per MSG_ID");

// Column of each language number 0 to 19.
constexpr ECOLUMN s_aeColumnOfLanguage[] = {
    ECOLUMN_ENGLISH,             // ELANGUAGE_ENGLISH
    ECOLUMN_CHINESE_TRADITIONAL, // ELANGUAGE_CHINESE_TRADITIONAL
    ECOLUMN_CHINESE_SIMPLIFIED,  // ELANGUAGE_CHINESE_SIMPLIFIED
    ECOLUMN_ENGLISH,             // ELANGUAGE_FRENCH
    ECOLUMN_ENGLISH,             // ELANGUAGE_ITALIAN
    ECOLUMN_ENGLISH,             // ELANGUAGE_GERMAN
    ECOLUMN_SPANISH,             // ELANGUAGE_SPANISH
    ECOLUMN_ENGLISH,             // ELANGUAGE_DUTCH
    ECOLUMN_RUSSIAN,             // ELANGUAGE_RUSSIAN
    ECOLUMN_KOREAN,              // ELANGUAGE_KOREAN
    ECOLUMN_JAPANESE,            // ELANGUAGE_JAPANESE
    ECOLUMN_ENGLISH,             // ELANGUAGE_HUNGARIAN
    ECOLUMN_PORTUGUESE,          // ELANGUAGE_PORTUGUESE
    ECOLUMN_ENGLISH,             // ELANGUAGE_ARABIC
    ECOLUMN_ENGLISH,             // ELANGUAGE_NORWEGIAN
    ECOLUMN_ENGLISH,             // ELANGUAGE_POLISH
    ECOLUMN_ENGLISH,             // ELANGUAGE_TURKISH
    ECOLUMN_ENGLISH,             // ELANGUAGE_UKRAINIAN
    ECOLUMN_INDONESIAN,          // ELANGUAGE_INDONESIAN
    ECOLUMN_THAI,                // ELANGUAGE_THAI
};

// Thai has the highest language number, 19, so the table needs 20 entries. When a language is
// added after it, this check must name the new one: with Thai still named it would pass without a
// new entry, and GetColumn would give that language English.
static_assert(std::size(s_aeColumnOfLanguage) == ELANGUAGE_THAI + 1, "one column per language");
} // namespace

// Number 10 (Japanese) gives column 3, 18 (Indonesian) gives 4, and both 3 (French) and -1 give 0.
// The result lies within 0 to 9, which Get relies on when it indexes a row without a check of its
// own.
int CMessageData::GetColumn(int nLanguage)
{
    // The number arrives as a plain int, so both ends are checked before it becomes an index. The
    // cast keeps the comparison signed.
    if (nLanguage < 0 || nLanguage >= static_cast<int>(std::size(s_aeColumnOfLanguage)))
        return ECOLUMN_ENGLISH;
    return s_aeColumnOfLanguage[nLanguage];
}

// Get(MSG_ID_EXIT, 18) takes row 1 and, through GetColumn, column 4, which is "Keluar". The two
// arguments fail differently: an unknown language still gives a readable English text, an unknown
// id gives an empty one.
const char* CMessageData::Get(MSG_ID eId, int nLanguage)
{
    // MSG_ID is an enum over int, so a cast can bring in a value outside the list. MSG_ID_COUNT is
    // turned away too, being one past the last row. The answer is an empty string and not null, so
    // callers can use it as text without a test.
    if (eId < 0 || eId >= MSG_ID_COUNT)
        return "";
    return s_aszMessages[eId][GetColumn(nLanguage)];
}

// With the device language "ko" the number is 9 and the column 6, so MSG_ID_BACK reads "뒤로". A
// change of language shows at the next call; a pointer fetched earlier still leads to the text in
// the old language.
const char* CMessageData::Get(MSG_ID eId)
{
    return Get(eId, GetCurrentLanguage());
}
