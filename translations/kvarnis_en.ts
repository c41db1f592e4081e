<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_GB" sourcelanguage="ru_RU">
<context>
    <name>AppSettings</name>
    <message>
        <source>Размер шрифта «%1» вне пределов %2–%3.</source>
        <translation>The font size “%1” is outside %2–%3.</translation>
    </message>
</context>
<context>
    <name>BoardText</name>
    <message>
        <source>столбец %1, строка %2</source>
        <translation>column %1, row %2</translation>
    </message>
    <message>
        <source>пусто</source>
        <translation>empty</translation>
    </message>
    <message>
        <source>%1 зачёркнуто</source>
        <extracomment>A crossed-out mark, &quot;X&quot; or &quot;O&quot;.</extracomment>
        <translation>%1 crossed out</translation>
    </message>
    <message>
        <source>текст «%1»</source>
        <extracomment>A cell holding a text other than a mark (from a hand-edited game file).</extracomment>
        <translation>text “%1”</translation>
    </message>
</context>
<context>
    <name>BoardView</name>
    <message>
        <source>Игровое поле</source>
        <translation>Board</translation>
    </message>
    <message>
        <source>столбец %1</source>
        <translation>column %1</translation>
    </message>
    <message>
        <source>строка %1</source>
        <translation>row %1</translation>
    </message>
</context>
<context>
    <name>Colours</name>
    <message>
        <source>Полоса прокрутки</source>
        <translation>Scroll bar</translation>
    </message>
    <message>
        <source>Рабочий стол</source>
        <translation>Desktop</translation>
    </message>
    <message>
        <source>Активный заголовок</source>
        <translation>Active caption</translation>
    </message>
    <message>
        <source>Неактивный заголовок</source>
        <translation>Inactive caption</translation>
    </message>
    <message>
        <source>Меню</source>
        <translation>Menu</translation>
    </message>
    <message>
        <source>Окно</source>
        <translation>Window</translation>
    </message>
    <message>
        <source>Рамка окна</source>
        <translation>Window frame</translation>
    </message>
    <message>
        <source>Текст меню</source>
        <translation>Menu text</translation>
    </message>
    <message>
        <source>Текст окна</source>
        <translation>Window text</translation>
    </message>
    <message>
        <source>Текст заголовка</source>
        <translation>Caption text</translation>
    </message>
    <message>
        <source>Граница активного окна</source>
        <translation>Active border</translation>
    </message>
    <message>
        <source>Граница неактивного окна</source>
        <translation>Inactive border</translation>
    </message>
    <message>
        <source>Фон приложения</source>
        <translation>Application background</translation>
    </message>
    <message>
        <source>Выделение</source>
        <translation>Highlight</translation>
    </message>
    <message>
        <source>Выделенный текст</source>
        <translation>Highlighted text</translation>
    </message>
    <message>
        <source>Кнопка</source>
        <translation>Button face</translation>
    </message>
    <message>
        <source>Тень кнопки</source>
        <translation>Button shadow</translation>
    </message>
    <message>
        <source>Недоступный текст</source>
        <translation>Grey text</translation>
    </message>
    <message>
        <source>Текст кнопки</source>
        <translation>Button text</translation>
    </message>
    <message>
        <source>Текст неактивного заголовка</source>
        <translation>Inactive caption text</translation>
    </message>
    <message>
        <source>Блик кнопки</source>
        <translation>Button highlight</translation>
    </message>
    <message>
        <source>Тёмная тень</source>
        <translation>Dark shadow</translation>
    </message>
    <message>
        <source>Светлая грань</source>
        <translation>Light edge</translation>
    </message>
    <message>
        <source>Текст подсказки</source>
        <translation>Tooltip text</translation>
    </message>
    <message>
        <source>Фон подсказки</source>
        <translation>Tooltip background</translation>
    </message>
    <message>
        <source>Гиперссылка</source>
        <translation>Hyperlink</translation>
    </message>
    <message>
        <source>Градиент активного заголовка</source>
        <translation>Active caption gradient</translation>
    </message>
    <message>
        <source>Градиент неактивного заголовка</source>
        <translation>Inactive caption gradient</translation>
    </message>
    <message>
        <source>Выделение меню</source>
        <translation>Menu highlight</translation>
    </message>
    <message>
        <source>Полоса меню</source>
        <translation>Menu bar</translation>
    </message>
    <message>
        <source>Системный %1</source>
        <translation>System %1</translation>
    </message>
    <message>
        <source>Чёрный</source>
        <translation>Black</translation>
    </message>
    <message>
        <source>Бордовый</source>
        <translation>Maroon</translation>
    </message>
    <message>
        <source>Зелёный</source>
        <translation>Green</translation>
    </message>
    <message>
        <source>Оливковый</source>
        <translation>Olive</translation>
    </message>
    <message>
        <source>Тёмно-синий</source>
        <translation>Navy</translation>
    </message>
    <message>
        <source>Пурпурный</source>
        <translation>Purple</translation>
    </message>
    <message>
        <source>Сине-зелёный</source>
        <translation>Teal</translation>
    </message>
    <message>
        <source>Серый</source>
        <translation>Grey</translation>
    </message>
    <message>
        <source>Серебристый</source>
        <translation>Silver</translation>
    </message>
    <message>
        <source>Красный</source>
        <translation>Red</translation>
    </message>
    <message>
        <source>Салатовый</source>
        <translation>Lime</translation>
    </message>
    <message>
        <source>Жёлтый</source>
        <translation>Yellow</translation>
    </message>
    <message>
        <source>Синий</source>
        <translation>Blue</translation>
    </message>
    <message>
        <source>Фуксия</source>
        <translation>Fuchsia</translation>
    </message>
    <message>
        <source>Голубой</source>
        <translation>Aqua</translation>
    </message>
    <message>
        <source>Белый</source>
        <translation>White</translation>
    </message>
    <message>
        <source>Бледно-зелёный</source>
        <translation>Money green</translation>
    </message>
    <message>
        <source>Небесно-голубой</source>
        <translation>Sky blue</translation>
    </message>
    <message>
        <source>Кремовый</source>
        <translation>Cream</translation>
    </message>
    <message>
        <source>Средне-серый</source>
        <translation>Medium grey</translation>
    </message>
</context>
<context>
    <name>CommandLine</name>
    <message>
        <source>Кварнис: пять в ряд против компьютера. Без параметров запускает игру.</source>
        <translation>Kvarnis: five in a row against the computer. Without options it starts the game.</translation>
    </message>
    <message>
        <source>Показать эту справку и выйти.</source>
        <translation>Show this help and exit.</translation>
    </message>
    <message>
        <source>Показать версию и выйти.</source>
        <translation>Show the version and exit.</translation>
    </message>
    <message>
        <source>Лишний аргумент: %1</source>
        <translation>Unexpected argument: %1</translation>
    </message>
    <message>
        <source>Закрепить случайный выбор компьютера числом N, чтобы партию можно было повторить.</source>
        <translation>Fix the computer&apos;s random choices with the number N, so that a match can be played again.</translation>
    </message>
    <message>
        <source>--seed ждёт целое число от 0 до 2^64-1, а не «%1».</source>
        <translation>--seed takes a whole number from 0 to 2^64-1, not &quot;%1&quot;.</translation>
    </message>
</context>
<context>
    <name>Credits</name>
    <message>
        <source>Распространенная среди двоечников игра.</source>
        <translation>A game popular among the worst pupils in class.</translation>
    </message>
    <message>
        <source>Сделана на C++ и Qt 6 небольшой командой, с тестами на каждый ход.</source>
        <translation>Made in C++ and Qt 6 by a small team, with tests for every move.</translation>
    </message>
    <message>
        <source>За возможные лаги-баги просьба не матюкать.</source>
        <translation>Please do not swear at any lags and bugs.</translation>
    </message>
    <message>
        <source>Активное участие в создании и тестировании программы принимали:</source>
        <translation>Taking an active part in making and testing the program were:</translation>
    </message>
    <message>
        <source>* Собственно сам автор - идея, интерфейс, интеллект.</source>
        <translation>* The author himself - the idea, the interface, the intelligence.</translation>
    </message>
    <message>
        <source>* Группа двоечников школы №3 - дельные советы по улучшению интеллекта.</source>
        <translation>* The worst pupils of school No. 3 - sound advice on the intelligence.</translation>
    </message>
    <message>
        <source>* Родной институт - предоставление свободного рабочего времени.</source>
        <translation>* The home institute - for the spare working hours.</translation>
    </message>
    <message>
        <source>* Хорошая громкая музыка - подогревание энтузиазма.</source>
        <translation>* Good loud music - for keeping the enthusiasm warm.</translation>
    </message>
    <message>
        <source>* Команда разработчиков - окна, движок и автотесты.</source>
        <translation>* The development team - the windows, the engine and the tests.</translation>
    </message>
    <message>
        <source>Внешние бетта-тестеры (идеи и советы):</source>
        <translation>Outside beta testers (ideas and advice):</translation>
    </message>
    <message>
        <source>Тестер интеллекта - сотни партий против компьютера.</source>
        <translation>Intelligence tester - hundreds of matches against the computer.</translation>
    </message>
    <message>
        <source>Тестер интерфейса - меню, шрифты и цвета.</source>
        <translation>Interface tester - menus, fonts and colours.</translation>
    </message>
    <message>
        <source>Тестер больших полей - поле 1000 на 1000.</source>
        <translation>Large board tester - a board of 1000 by 1000.</translation>
    </message>
    <message>
        <source>Тестер сохранений - загрузка и запись партий.</source>
        <translation>Saved games tester - loading and saving matches.</translation>
    </message>
    <message>
        <source>Тестер настроек - размеры, уровни и бегущая строка.</source>
        <translation>Settings tester - sizes, levels and the scrolling credits.</translation>
    </message>
    <message>
        <source>Команда Кварниса</source>
        <translation>The Kvarnis team</translation>
    </message>
    <message>
        <source>2026 г.</source>
        <translation>2026</translation>
    </message>
    <message>
        <source>Кварнис. ver %1</source>
        <translation>Kvarnis. ver %1</translation>
    </message>
</context>
<context>
    <name>GameFiles</name>
    <message>
        <source>Dorv save (*.dorv)</source>
        <translation>Dorv save (*.dorv)</translation>
    </message>
</context>
<context>
    <name>HandbookWindow</name>
    <message>
        <source>Руководство</source>
        <translation>Handbook</translation>
    </message>
</context>
<context>
    <name>KvarnisApplication</name>
    <message>
        <source>Недостаточно памяти для этого действия.</source>
        <translation>Not enough memory for this action.</translation>
    </message>
    <message>
        <source>Неизвестная ошибка.</source>
        <translation>Unknown error.</translation>
    </message>
    <message>
        <source>Кварн</source>
        <translation>Kvarn</translation>
    </message>
</context>
<context>
    <name>Level</name>
    <message>
        <source>Защита</source>
        <translation>Defence</translation>
    </message>
    <message>
        <source>Защита. Не знает как нападать.</source>
        <translation>Defence. Doesn&apos;t know how to attack.</translation>
    </message>
    <message>
        <source>Компетентный</source>
        <translation>Competent</translation>
    </message>
    <message>
        <source>Компетентный. Знает все приемы.</source>
        <translation>Competent. Knows every trick.</translation>
    </message>
    <message>
        <source>Нападение</source>
        <translation>Attack</translation>
    </message>
    <message>
        <source>Нападение. С повышеным самомнением.</source>
        <translation>Attack. Thinks a lot of itself.</translation>
    </message>
    <message>
        <source>Мастер</source>
        <translation>Master</translation>
    </message>
    <message>
        <source>Мастер. Думает на несколько ходов вперёд.</source>
        <translation>Master. Thinks several moves ahead.</translation>
    </message>
    <message>
        <source>Ученик</source>
        <translation>Apprentice</translation>
    </message>
    <message>
        <source>Ученик. Видит ход-другой вперёд.</source>
        <translation>Apprentice. Sees a move or two ahead.</translation>
    </message>
    <message>
        <source>Гроссмейстер</source>
        <translation>Grandmaster</translation>
    </message>
    <message>
        <source>Гроссмейстер. Просчитывает атаки до конца.</source>
        <translation>Grandmaster. Reads attacks to the end.</translation>
    </message>
</context>
<context>
    <name>MainWindow</name>
    <message>
        <source>Кварн</source>
        <translation>Kvarn</translation>
    </message>
    <message>
        <source>Да</source>
        <translation>Yes</translation>
    </message>
    <message>
        <source>Нет</source>
        <translation>No</translation>
    </message>
    <message>
        <source>Кварнис.</source>
        <translation>Kvarnis.</translation>
    </message>
    <message>
        <source>Отменить ход</source>
        <translation>Undo move</translation>
    </message>
    <message>
        <source>Вернуть ход</source>
        <translation>Redo move</translation>
    </message>
    <message>
        <source>Подсказка</source>
        <translation>Hint</translation>
    </message>
    <message>
        <source>Отмечать ход компьютера</source>
        <translation>Mark the computer&apos;s move</translation>
    </message>
    <message>
        <source>Продолжать прерванную игру</source>
        <translation>Resume an interrupted match</translation>
    </message>
    <message>
        <source>Звук</source>
        <translation>Sound</translation>
    </message>
    <message>
        <source>Статистика</source>
        <translation>Statistics</translation>
    </message>
    <message>
        <source>Крупнее</source>
        <translation>Larger</translation>
    </message>
    <message>
        <source>Мельче</source>
        <translation>Smaller</translation>
    </message>
    <message>
        <source>Вы выиграли %1</source>
        <translation>You won %1</translation>
    </message>
    <message>
        <source>Компьютер выиграл %1</source>
        <translation>The computer won %1</translation>
    </message>
    <message>
        <source>Ничья %1</source>
        <translation>A draw %1</translation>
    </message>
    <message>
        <source>Ваш ход.</source>
        <translation>Your move.</translation>
    </message>
    <message>
        <source>Выиграно матчей: %1
Проиграно матчей: %2
Ничьих: %3
Лучший счёт (вычеркнутых рядов за матч): %4</source>
        <translation>Matches won: %1
Matches lost: %2
Draws: %3
Best score (rows crossed out in a match): %4</translation>
    </message>
    <message>
        <source> Статистика игры </source>
        <translation> Game statistics </translation>
    </message>
    <message>
        <source>Компьютер = </source>
        <translation>Computer = </translation>
    </message>
    <message>
        <source>Игрок = </source>
        <translation>Player = </translation>
    </message>
    <message>
        <source>Матчей =</source>
        <translation>Matches =</translation>
    </message>
    <message>
        <source>Индикатор раздумий компьютера</source>
        <translation>How far the computer&apos;s thinking is</translation>
    </message>
    <message>
        <source>Игра закончилась.
Начать заново?</source>
        <translation>The game is over.
Start again?</translation>
    </message>
    <message>
        <source>Новая игра</source>
        <translation>New game</translation>
    </message>
    <message>
        <source>Начать новую игру</source>
        <translation>Start a new game</translation>
    </message>
    <message>
        <source>Выход</source>
        <translation>Exit</translation>
    </message>
    <message>
        <source>Нажмешь и пожалеешь...</source>
        <translation>Press it and you&apos;ll be sorry...</translation>
    </message>
    <message>
        <source> Параметры игры </source>
        <translation> Game parameters </translation>
    </message>
    <message>
        <source>Поле =</source>
        <translation>Board =</translation>
    </message>
    <message>
        <source>Время игры =</source>
        <translation>Game time =</translation>
    </message>
    <message>
        <source>Игра</source>
        <translation>Game</translation>
    </message>
    <message>
        <source>Настройки</source>
        <translation>Settings</translation>
    </message>
    <message>
        <source>Помощь</source>
        <translation>Help</translation>
    </message>
    <message>
        <source>Загрузить игру</source>
        <translation>Load game</translation>
    </message>
    <message>
        <source>Сохранить игру           </source>
        <translation>Save game           </translation>
    </message>
    <message>
        <source>Настройки I</source>
        <translation>Settings I</translation>
    </message>
    <message>
        <source>Настройки II</source>
        <translation>Settings II</translation>
    </message>
    <message>
        <source>Правила игры</source>
        <translation>Rules of the game</translation>
    </message>
    <message>
        <source>Об авторе...</source>
        <translation>About the author...</translation>
    </message>
    <message>
        <source>настроек шрифта</source>
        <translation>the font settings</translation>
    </message>
    <message>
        <source>прерванной игры</source>
        <translation>the interrupted match</translation>
    </message>
    <message>
        <source>

Закрыть программу без сохранения %1?</source>
        <translation>

Close the program without saving %1?</translation>
    </message>
    <message>
        <source>Язык сменится при следующем запуске программы.</source>
        <translation>The language will change the next time the program starts.</translation>
    </message>
    <message>
        <source>Язык</source>
        <translation>Language</translation>
    </message>
    <message>
        <source>Как в системе</source>
        <translation>As the desktop</translation>
    </message>
    <message>
        <source>Обычный размер</source>
        <translation>Normal size</translation>
    </message>
    <message>
        <source>Компьютер думает…</source>
        <translation>Thinking…</translation>
    </message>
    <message>
        <source>Поле по размеру окна</source>
        <translation>Fit board to window</translation>
    </message>
    <message>
        <source>Руководство</source>
        <translation>Handbook</translation>
    </message>
    <message>
        <source>Тема</source>
        <translation>Theme</translation>
    </message>
    <message>
        <source>Классическая</source>
        <translation>Classic</translation>
    </message>
    <message>
        <source>Камни на доске</source>
        <translation>Stones on a board</translation>
    </message>
    <message>
        <source>Высокий контраст</source>
        <translation>High contrast</translation>
    </message>
    <message>
        <source>%1 %</source>
        <translation>%1%</translation>
    </message>
    <message>
        <source>Доля побед: %1
Лучший перевес: %2
Средний перевес: %3
Матчей в графике: %4</source>
        <translation>Share won: %1
Best margin: %2
Average margin: %3
Matches in the chart: %4</translation>
    </message>
    <message>
        <source>Просмотр партии</source>
        <translation>Replay</translation>
    </message>
    <message>
        <source>Кварнис. Просмотр партии</source>
        <translation>Kvarnis. Replay</translation>
    </message>
    <message>
        <source>Демонстрация.</source>
        <translation>Demo.</translation>
    </message>
    <message>
        <source>Демонстрация</source>
        <translation>Demo</translation>
    </message>
    <message>
        <source>«o» играет:</source>
        <translation>&quot;o&quot; plays:</translation>
    </message>
    <message>
        <source>Быстрее</source>
        <translation>Faster</translation>
    </message>
    <message>
        <source>Закончить демонстрацию</source>
        <translation>End the demo</translation>
    </message>
    <message>
        <source>Во время просмотра партии ходить нельзя. Вернуться к игре — Esc.</source>
        <translation>No moves during the replay. Esc returns to the game.</translation>
    </message>
</context>
<context>
    <name>OptionsWindow</name>
    <message>
        <source>Настройки I</source>
        <translation>Settings I</translation>
    </message>
    <message>
        <source>Настройки II</source>
        <translation>Settings II</translation>
    </message>
    <message>
        <source>Загрузка и Сохранение</source>
        <translation>Loading and Saving</translation>
    </message>
    <message>
        <source>Правила игры</source>
        <translation>Rules of the game</translation>
    </message>
    <message>
        <source>Об авторе</source>
        <translation>About the author</translation>
    </message>
    <message>
        <source> Количество клеток по вертикали и горизонтали: </source>
        <translation> Number of cells down and across: </translation>
    </message>
    <message>
        <source>Размер квадратного игрового поля.</source>
        <translation>The size of the square board.</translation>
    </message>
    <message>
        <source>Принять размер</source>
        <translation>Apply the size</translation>
    </message>
    <message>
        <source>Внимание! При добавлении клеток данные исчезают.</source>
        <translation>Warning! Adding cells clears the board.</translation>
    </message>
    <message>
        <source>Также не следует забывать, что при увеличении количества клеток затрудняется </source>
        <translation>Also keep in mind that the more cells there are, the harder it is to keep </translation>
    </message>
    <message>
        <source>контроль за игровой областью и компьютер дольше соображает.</source>
        <translation>track of the board, and the longer the computer thinks.</translation>
    </message>
    <message>
        <source> Интеллект </source>
        <translation> Intelligence </translation>
    </message>
    <message>
        <source>Сохранить параметры настройки</source>
        <translation>Save the settings</translation>
    </message>
    <message>
        <source> Шрифтец </source>
        <translation> Font </translation>
    </message>
    <message>
        <source>Тут можно поменять параметры шрифта</source>
        <translation>Here you can change the font</translation>
    </message>
    <message>
        <source>Размер шрифта поля</source>
        <translation>Board font size</translation>
    </message>
    <message>
        <source>Шрифт поля</source>
        <translation>Board font</translation>
    </message>
    <message>
        <source>Обычный крестик</source>
        <translation>Plain cross</translation>
    </message>
    <message>
        <source>Обычный нолик</source>
        <translation>Plain nought</translation>
    </message>
    <message>
        <source>Вычеркнутый крестик</source>
        <translation>Crossed-out cross</translation>
    </message>
    <message>
        <source>Вычеркнутый нолик</source>
        <translation>Crossed-out nought</translation>
    </message>
    <message>
        <source>Отмена</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Внимание! При загрузке ранее сохраненной игры поле очищается.</source>
        <translation>Warning! Loading a saved game clears the board.</translation>
    </message>
    <message>
        <source>Загрузка</source>
        <translation>Load</translation>
    </message>
    <message>
        <source>Сохранение</source>
        <translation>Save</translation>
    </message>
    <message>
        <source>Имя последнего файла с которым работали:</source>
        <translation>The name of the last file used:</translation>
    </message>
    <message>
        <source>Немного описания:</source>
        <translation>A little description:</translation>
    </message>
    <message>
        <source>Распространенная игра кварнис (х5).</source>
        <translation>The well-known game of kvarnis (x5).</translation>
    </message>
    <message>
        <source>Некоторые правила:</source>
        <translation>Some rules:</translation>
    </message>
    <message>
        <source>На игровом поле нужно ткнуть мышкой чтобы поставить x ( типа крестик ).</source>
        <translation>Poke the board with the mouse to put an x ( a cross, sort of ).</translation>
    </message>
    <message>
        <source>Компутер думает и ставит &quot;о&quot;. Общая задача - составить ряд из минимум</source>
        <translation>The compooter thinks and puts an &quot;o&quot;. The aim is to make a row of at least</translation>
    </message>
    <message>
        <source>пяти &quot;своих&quot; букв. В этом случае ряд &quot;вычеркивается&quot; и его элементы в дальнейшей</source>
        <translation>five of &quot;your own&quot; letters. Such a row is &quot;crossed out&quot;, and its letters take no</translation>
    </message>
    <message>
        <source>игре участия не принимают. Победит тот у кого рядов будет больше.</source>
        <translation>further part in the game. Whoever has more rows wins.</translation>
    </message>
    <message>
        <source>Сознательно нарушаемые правила и особенности AI:</source>
        <translation>Rules broken on purpose, and quirks of the AI:</translation>
    </message>
    <message>
        <source>Один раз из четырех поддается (в среднем).</source>
        <translation>Gives way once in four (on average).</translation>
    </message>
    <message>
        <source>Не замечает пересечения с закрытыми областями (только по диагонали).</source>
        <translation>Does not see crossings with closed areas (diagonally only).</translation>
    </message>
    <message>
        <source>Хреново играет по &quot;границам&quot; (особенно снизу и справа).</source>
        <translation>Plays lousily along the &quot;edges&quot; (the bottom and the right most of all).</translation>
    </message>
    <message>
        <source>Два компьютера за игрой в крестики-нолики</source>
        <translation>Two computers playing noughts and crosses</translation>
    </message>
    <message>
        <source>Кварнис</source>
        <translation>Kvarnis</translation>
    </message>
    <message>
        <source>Благодарности</source>
        <translation>Credits</translation>
    </message>
    <message>
        <source>Настройки</source>
        <translation>Settings</translation>
    </message>
</context>
<context>
    <name>RecordChart</name>
    <message>
        <source>Последние матчи: ряды ваши над чертой, компьютера под ней</source>
        <translation>Latest matches: your rows above the line, the computer&apos;s below it</translation>
    </message>
    <message>
        <source>Пока нет сыгранных матчей.</source>
        <translation>No matches played yet.</translation>
    </message>
</context>
<context>
    <name>RecordWindow</name>
    <message>
        <source>Статистика</source>
        <translation>Statistics</translation>
    </message>
    <message>
        <source>Последние матчи (новые справа): ваши ряды над чертой, ряды компьютера под ней.</source>
        <translation>Latest matches (newest at the right): your rows above the line, the computer&apos;s rows below it.</translation>
    </message>
    <message>
        <source>Начать заново</source>
        <translation>Start afresh</translation>
    </message>
    <message>
        <source>Очистить статистику? Выигрыши, проигрыши, ничьи и последние матчи будут забыты.</source>
        <translation>Clear the record? Wins, losses, draws and the latest matches will be forgotten.</translation>
    </message>
</context>
<context>
    <name>ReplayPanel</name>
    <message>
        <source>В начало партии (Home)</source>
        <translation>To the start (Home)</translation>
    </message>
    <message>
        <source>Ход назад (←)</source>
        <translation>Move back (←)</translation>
    </message>
    <message>
        <source>Ход вперёд (→)</source>
        <translation>Move forward (→)</translation>
    </message>
    <message>
        <source>В конец партии (End)</source>
        <translation>To the end (End)</translation>
    </message>
    <message>
        <source>Ход партии</source>
        <translation>Move of the match</translation>
    </message>
    <message>
        <source>Ходы партии</source>
        <translation>Moves of the match</translation>
    </message>
    <message>
        <source>Вернуться к игре (Esc)</source>
        <translation>Back to the game (Esc)</translation>
    </message>
    <message>
        <source>Ход %1 из %2</source>
        <translation>Move %1 of %2</translation>
    </message>
</context>
<context>
    <name>SingleInstance</name>
    <message>
        <source>папка</source>
        <translation>a folder</translation>
    </message>
    <message>
        <source>именованный канал</source>
        <translation>a named pipe</translation>
    </message>
    <message>
        <source>символьная ссылка</source>
        <translation>a symbolic link</translation>
    </message>
    <message>
        <source>сокет</source>
        <translation>a socket</translation>
    </message>
    <message>
        <source>файл устройства</source>
        <translation>a device file</translation>
    </message>
    <message>
        <source>не обычный файл</source>
        <translation>not a regular file</translation>
    </message>
    <message>
        <source>«%1» — %2, а не файл блокировки.</source>
        <translation>“%1” is %2, not a lock file.</translation>
    </message>
    <message>
        <source>Игра запущена без файла блокировки.</source>
        <translation>The game has started without a lock file.</translation>
    </message>
</context>
<context>
    <name>TerminationSignals</name>
    <message>
        <source>Не удалось подготовить приём сигналов завершения.</source>
        <translation>Could not get ready to receive the signals that end the program.</translation>
    </message>
</context>
<context>
    <name>TurnReport</name>
    <message>
        <source>Вы: %1.</source>
        <translation>You: %1.</translation>
    </message>
    <message>
        <source>Вычеркнут ваш ряд: %1 — %2.</source>
        <translation>Your row crossed out: %1 to %2.</translation>
    </message>
    <message>
        <source>Компьютер: %1.</source>
        <translation>Computer: %1.</translation>
    </message>
    <message>
        <source>Вычеркнут ряд компьютера: %1 — %2.</source>
        <translation>The computer&apos;s row crossed out: %1 to %2.</translation>
    </message>
    <message>
        <source>Счёт: вы %1, компьютер %2.</source>
        <translation>Score: you %1, computer %2.</translation>
    </message>
    <message>
        <source>Игра закончилась: %1.</source>
        <translation>Game over: %1.</translation>
    </message>
    <message>
        <source>%1. Начало</source>
        <translation>%1. Start</translation>
    </message>
    <message>
        <source> — ряд</source>
        <translation> — row</translation>
    </message>
    <message>
        <source> — ряды: %1</source>
        <translation> — rows: %1</translation>
    </message>
    <message>
        <source>Начало партии.</source>
        <translation>Start of the match.</translation>
    </message>
    <message>
        <source>Ход %1 из %2.</source>
        <translation>Move %1 of %2.</translation>
    </message>
</context>
<context>
    <name>WholeNumberText</name>
    <message>
        <source>«%1» не является целым числом.</source>
        <translation>“%1” is not a whole number.</translation>
    </message>
    <message>
        <source>Размер поля %1 больше наибольшего (%2).</source>
        <translation>A board size of %1 is larger than the largest (%2).</translation>
    </message>
</context>
<context>
    <name>main</name>
    <message>
        <source>Кварнис уже запущен с папкой настроек «%1» и не отвечает.</source>
        <translation>Kvarnis is already running with the settings folder “%1” and does not answer.</translation>
    </message>
</context>
<context>
    <name>storage</name>
    <message>
        <source>Невозможно создать папку сохранения. Глюкс.</source>
        <translation>Cannot create the save folder. A glitch.</translation>
    </message>
    <message>
        <source>на его месте папка</source>
        <translation>a folder stands in its place</translation>
    </message>
    <message>
        <source>на его месте не обычный файл</source>
        <translation>something other than a regular file stands in its place</translation>
    </message>
    <message>
        <source>%1 не является целым числом.</source>
        <translation>%1 is not a whole number.</translation>
    </message>
    <message>
        <source>размер поля %1 больше %2; поле будет 15x15.</source>
        <translation>the board size %1 is larger than %2; the board will be 15x15.</translation>
    </message>
    <message>
        <source>%1 «%2»: </source>
        <translation>%1 “%2”: </translation>
    </message>
    <message>
        <source>размер шрифта %1 не является целым числом.</source>
        <translation>the font size %1 is not a whole number.</translation>
    </message>
    <message>
        <source>размер шрифта %1 вне пределов %2–%3.</source>
        <translation>the font size %1 is outside %2–%3.</translation>
    </message>
    <message>
        <source>он больше %1 МиБ</source>
        <translation>it is larger than %1 MiB</translation>
    </message>
    <message>
        <source>в строке %1 больше %2 байт</source>
        <translation>line %1 is longer than %2 bytes</translation>
    </message>
    <message>
        <source>число столбцов</source>
        <translation>the number of columns</translation>
    </message>
    <message>
        <source>число строк</source>
        <translation>the number of rows</translation>
    </message>
    <message>
        <source>в строке %1 %2 %3 %4</source>
        <translation>on line %1, %2 %3 %4</translation>
    </message>
    <message>
        <source>не является целым числом</source>
        <translation>is not a whole number</translation>
    </message>
    <message>
        <source>больше %1</source>
        <translation>is larger than %1</translation>
    </message>
    <message>
        <source>ошибка чтения</source>
        <translation>a read error</translation>
    </message>
    <message>
        <source>такого файла нет</source>
        <translation>there is no such file</translation>
    </message>
    <message>
        <source>это не обычный файл</source>
        <translation>it is not a regular file</translation>
    </message>
    <message>
        <source>Файл игры не прочитан: %1.</source>
        <translation>The game file was not read: %1.</translation>
    </message>
    <message>
        <source>Не удалось открыть файл игры «%1»: %2.</source>
        <translation>Could not open the game file “%1”: %2.</translation>
    </message>
    <message>
        <source>Файл игры «%1» не прочитан: %2.</source>
        <translation>The game file “%1” was not read: %2.</translation>
    </message>
    <message>
        <source>Не хватило памяти, чтобы прочитать файл игры «%1».</source>
        <translation>Not enough memory to read the game file “%1”.</translation>
    </message>
    <message>
        <source>он был бы больше %1 МиБ</source>
        <translation>it would be larger than %1 MiB</translation>
    </message>
    <message>
        <source>Не удалось сохранить игру в файл «%1»: %2.</source>
        <translation>Could not save the game to the file “%1”: %2.</translation>
    </message>
    <message>
        <source>Не хватило памяти, чтобы сохранить игру в файл «%1».</source>
        <translation>Not enough memory to save the game to the file “%1”.</translation>
    </message>
    <message>
        <source>файл прерванной игры</source>
        <translation>the interrupted match file</translation>
    </message>
    <message>
        <source>Файл прерванной игры</source>
        <translation>The interrupted match file</translation>
    </message>
    <message>
        <source>прерванная игра</source>
        <translation>the interrupted match</translation>
    </message>
    <message>
        <source>файл кончился раньше времени</source>
        <translation>the file ends too early</translation>
    </message>
    <message>
        <source>ожидалась строка «%1»</source>
        <translation>a line “%1” was expected</translation>
    </message>
    <message>
        <source>«%1» — не число от %2 до %3</source>
        <translation>“%1” is not a number from %2 to %3</translation>
    </message>
    <message>
        <source>ожидалось %1 весов</source>
        <translation>%1 weights were expected</translation>
    </message>
    <message>
        <source>слишком много клеток</source>
        <translation>too many cells</translation>
    </message>
    <message>
        <source>ожидались столбец и строка клетки</source>
        <translation>a cell&apos;s column and row were expected</translation>
    </message>
    <message>
        <source>ожидалось %1 знаков «0» или «1»</source>
        <translation>%1 characters “0” or “1” were expected</translation>
    </message>
    <message>
        <source>ожидались 16 шестнадцатеричных цифр и «0» или «1»</source>
        <translation>16 hexadecimal digits and “0” or “1” were expected</translation>
    </message>
    <message>
        <source>ожидались число ходов и число сыгранных</source>
        <translation>the number of turns and the number played were expected</translation>
    </message>
    <message>
        <source>после последней клетки ещё что-то есть</source>
        <translation>something follows the last cell</translation>
    </message>
    <message>
        <source>это не файл прерванной игры</source>
        <translation>this is not an interrupted match file</translation>
    </message>
    <message>
        <source>Не удалось сохранить прерванную игру в файл «%1»: %2</source>
        <translation>Could not save the interrupted match to the file “%1”: %2</translation>
    </message>
    <message>
        <source>программа не смогла бы прочитать его снова. %1</source>
        <translation>the program could not read it back. %1</translation>
    </message>
    <message>
        <source>Не хватило памяти, чтобы сохранить прерванную игру в файл «%1».</source>
        <translation>Not enough memory to save the interrupted match to the file “%1”.</translation>
    </message>
    <message>
        <source>Не удалось удалить файл прерванной игры «%1»: %2.</source>
        <translation>Could not remove the interrupted match file “%1”: %2.</translation>
    </message>
    <message>
        <source>%1 Переименовать его в «%2» не удалось: %3; он оставлен на месте.</source>
        <translation>%1 It could not be renamed to “%2”: %3; it was left where it is.</translation>
    </message>
    <message>
        <source>%1 Файл переименован в «%2».</source>
        <translation>%1 The file was renamed to “%2”.</translation>
    </message>
    <message>
        <source>Не удалось прочитать %1 «%2»: это не обычный файл.</source>
        <translation>Could not read %1 “%2”: it is not a regular file.</translation>
    </message>
    <message>
        <source>Не удалось прочитать %1 «%2»: он больше %3 МиБ.</source>
        <translation>Could not read %1 “%2”: it is larger than %3 MiB.</translation>
    </message>
    <message>
        <source>Не удалось прочитать %1 «%2»: %3.</source>
        <translation>Could not read %1 “%2”: %3.</translation>
    </message>
    <message>
        <source>Не удалось прочитать %1 «%2».</source>
        <translation>Could not read %1 “%2”.</translation>
    </message>
    <message>
        <source>Не хватило памяти, чтобы прочитать %1 «%2».</source>
        <translation>Not enough memory to read %1 “%2”.</translation>
    </message>
    <message>
        <source>он стал бы больше %1 МиБ</source>
        <translation>it would grow larger than %1 MiB</translation>
    </message>
    <message>
        <source>его строка %1 стала бы длиннее %2 байт</source>
        <translation>its line %1 would grow longer than %2 bytes</translation>
    </message>
    <message>
        <source>Не удалось записать %1 «%2»: %3.</source>
        <translation>Could not write %1 “%2”: %3.</translation>
    </message>
    <message>
        <source>%1 Чтобы не потерять его содержимое, %2 в него не записаны.</source>
        <translation>%1 So as not to lose what it holds, it was not written to: %2 not saved.</translation>
    </message>
    <message>
        <source>Не хватило памяти, чтобы записать %1 «%2».</source>
        <translation>Not enough memory to write %1 “%2”.</translation>
    </message>
    <message>
        <source>%1 «%2», строка %3: </source>
        <translation>%1 “%2”, line %3: </translation>
    </message>
    <message>
        <source>в ней больше %1 байт.</source>
        <translation>it is longer than %1 bytes.</translation>
    </message>
    <message>
        <source>файл настроек</source>
        <translation>the settings file</translation>
    </message>
    <message>
        <source>Файл настроек</source>
        <translation>The settings file</translation>
    </message>
    <message>
        <source>настройки</source>
        <translation>the settings</translation>
    </message>
    <message>
        <source>файл настроек шрифта</source>
        <translation>the font settings file</translation>
    </message>
    <message>
        <source>Файл настроек шрифта</source>
        <translation>The font settings file</translation>
    </message>
    <message>
        <source>настройки шрифта</source>
        <translation>the font settings</translation>
    </message>
    <message>
        <source>файл дополнительных настроек</source>
        <translation>the extra settings file</translation>
    </message>
    <message>
        <source>Файл дополнительных настроек</source>
        <translation>The extra settings file</translation>
    </message>
    <message>
        <source>дополнительные настройки</source>
        <translation>the extra settings</translation>
    </message>
    <message>
        <source>нет прав на запись</source>
        <translation>no permission to write</translation>
    </message>
    <message>
        <source>нет прав на чтение</source>
        <translation>no permission to read</translation>
    </message>
    <message>
        <source>нет папки, в которой он должен лежать</source>
        <translation>the folder it should be in does not exist</translation>
    </message>
    <message>
        <source>в пути к нему стоит файл вместо папки</source>
        <translation>a file stands in its path instead of a folder</translation>
    </message>
    <message>
        <source>на диске нет места</source>
        <translation>the disk is full</translation>
    </message>
    <message>
        <source>файл превысил допустимый размер</source>
        <translation>the file grew past the size allowed</translation>
    </message>
    <message>
        <source>диск доступен только для чтения</source>
        <translation>the disk is read-only</translation>
    </message>
    <message>
        <source>ошибка ввода-вывода</source>
        <translation>an input/output error</translation>
    </message>
    <message>
        <source>слишком длинное имя</source>
        <translation>the name is too long</translation>
    </message>
    <message>
        <source>открыто слишком много файлов</source>
        <translation>too many files are open</translation>
    </message>
    <message>
        <source>системная ошибка %1</source>
        <translation>system error %1</translation>
    </message>
    <message>
        <source>Ходы партии из файла «%1» не ведут к её позиции: партия продолжена без них, отменить прежние ходы нельзя.</source>
        <translation>The moves of the match in “%1” do not lead to its position: the match goes on without them, and the earlier moves cannot be taken back.</translation>
    </message>
</context>
</TS>
