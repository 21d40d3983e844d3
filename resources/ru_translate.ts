<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ru_RU">
<context>
    <name>ColorSizeControl</name>
    <message>
        <source>Color size control</source>
        <translation>Настройка цвета</translation>
    </message>
    <message>
        <source>Function size</source>
        <translation>Количество функций</translation>
    </message>
    <message>
        <source>Palette size</source>
        <translation>Размер палитры</translation>
    </message>
    <message>
        <source>Repeat colors</source>
        <translation>Повторять цвета</translation>
    </message>
    <message>
        <source>Lines without colors</source>
        <translation>Изолинии на белом фоне</translation>
    </message>
    <message>
        <source>Isoline value:</source>
        <translation>Значение функции:</translation>
    </message>
    <message>
        <source>Use exact value</source>
        <translation>Точное значение</translation>
    </message>
</context>
<context>
    <name>ConfigDialog</name>
    <message>
        <source>Draw</source>
        <translation>Отрисовка</translation>
    </message>
    <message>
        <source>Selection</source>
        <translation>Выделение</translation>
    </message>
    <message>
        <source>Settings</source>
        <translation>Настройки</translation>
    </message>
    <message>
        <source>Colors</source>
        <translation>Цвета</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Отмена</translation>
    </message>
    <message>
        <source>Apply</source>
        <translation>Применить</translation>
    </message>
    <message>
        <source>Reset</source>
        <translation>Сбросить к исходным</translation>
    </message>
    <message>
        <source>Reload</source>
        <translation>Перезагрузить</translation>
    </message>
    <message>
        <source>Config Dialog</source>
        <translation>Изменение параметров</translation>
    </message>
    <message>
        <source>Attention</source>
        <translation>Внимание</translation>
    </message>
    <message>
        <source>To change language you must restart the program.</source>
        <translation>Для изменения языка необходимо перезагрузить программу.</translation>
    </message>
</context>
<context>
    <name>FunctionControl</name>
    <message>
        <source>Functions</source>
        <translation>Функции</translation>
    </message>
    <message>
        <source>Functions in faces</source>
        <translation>Функции в ячейках</translation>
    </message>
    <message>
        <source>Building model...</source>
        <translation>Построение модели...</translation>
    </message>
    <message>
        <source>Warning</source>
        <translation>Предупреждение</translation>
    </message>
    <message>
        <source>There is no points</source>
        <translation>Полученная модель пуста</translation>
    </message>
    <message>
        <source>MIN:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>MAX:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Apply</source>
        <translation>Применить</translation>
    </message>
    <message>
        <source>All</source>
        <translation>Весь диапазон</translation>
    </message>
</context>
<context>
    <name>GLWidget</name>
    <message>
        <source>Saving picture...</source>
        <translation>Сохранение изображения...</translation>
    </message>
    <message>
        <source>Printing...</source>
        <translation>Печать...</translation>
    </message>
    <message>
        <source>X in [%1;%2]; Y in [%3;%4]; Z in [%5;%6]</source>
        <translation>X в [%1;%2]; Y в [%3;%4]; Z в [%5;%6]</translation>
    </message>
    <message>
        <source>; Point: (%1;%2;%3); (Zone number=%4; Vertex number=%5)</source>
        <translation>; Точка: (%1;%2;%3); (Номер зоны = %4; Номер вершины = %5)</translation>
    </message>
    <message>
        <source>; %1 = %2</source>
        <translation>; %1 = %2</translation>
    </message>
    <message>
        <source>Monochrome</source>
        <translation>Монохромный</translation>
    </message>
    <message>
        <source>Front</source>
        <translation>Сверху</translation>
    </message>
    <message>
        <source>Top</source>
        <translation>Спереди</translation>
    </message>
    <message>
        <source>TopRight</source>
        <translation>Спереди справа</translation>
    </message>
    <message>
        <source>Preparing data for draw...</source>
        <translation>Подготовка данных для рисования...</translation>
    </message>
    <message>
        <source>Drawing...</source>
        <translation>Отрисовка...</translation>
    </message>
    <message>
        <source>Building model...</source>
        <translation>Построение модели...</translation>
    </message>
    <message>
        <source>Change Materil Number</source>
        <translation>Изменить номер материала</translation>
    </message>
    <message>
        <source>Input new material number:</source>
        <translation>Введите новый номер материала:</translation>
    </message>
    <message>
        <source>Save image As...</source>
        <translation>Сохранить изображение как...</translation>
    </message>
    <message>
        <source>There is no selected model.</source>
        <translation>Не выбрана модель.</translation>
    </message>
    <message>
        <source>Model: %1</source>
        <translation>Модель: %1</translation>
    </message>
    <message>
        <source>File info:</source>
        <translation>Информация о файле:</translation>
    </message>
    <message>
        <source>Model info:</source>
        <translation>Информация о модели:</translation>
    </message>
    <message>
        <source>Count of zones = %1</source>
        <translation>Количество зон = %1</translation>
    </message>
    <message>
        <source>Count of points = %1</source>
        <translation>Число точек = %1</translation>
    </message>
    <message>
        <source>Count of functions = %1</source>
        <translation>Количество функций = %1</translation>
    </message>
    <message>
        <source>Count of %1 -gons = %2</source>
        <translation>Количество %1-угольников = %2</translation>
    </message>
    <message>
        <source>Count of tetrahedrons = %1</source>
        <translation>Количество тетраэдров = %1</translation>
    </message>
    <message>
        <source>Count of pyramids = %1</source>
        <translation>Количество пирамид = %1</translation>
    </message>
    <message>
        <source>Count of prisms = %1</source>
        <translation>Количество призм = %1</translation>
    </message>
    <message>
        <source>Count of hexahedrons = %1</source>
        <translation>Количество гексаэдров = %1</translation>
    </message>
    <message>
        <source>Count of boundary edges = %1</source>
        <translation>Количество граничных ребер = %1</translation>
    </message>
    <message>
        <source>Count of boundary vertices = %1</source>
        <translation>Количество граничных вершин = %1</translation>
    </message>
    <message>
        <source>Count of inner vertices = %1</source>
        <translation>Количество внутренних вершин = %1</translation>
    </message>
    <message>
        <source>Count of outer vertices = %1</source>
        <translation>Количество внешних вершин = %1</translation>
    </message>
    <message>
        <source>Count of lost vertices = %1</source>
        <translation>Количество потерянных вершин = %1</translation>
    </message>
    <message>
        <source>Euler characteristic = %1</source>
        <translation>Характеристика Эйлера = %1</translation>
    </message>
    <message>
        <source>Min area of N-gon = %1</source>
        <translation>Минимальная площадь N-угольника = %1</translation>
    </message>
    <message>
        <source>Max area of N-gon = %1</source>
        <translation>Максимальная площадь N-угольника = %1</translation>
    </message>
    <message>
        <source>Min volume of tetrahedron = %1</source>
        <translation>Минимальный объем тетраэдра = %1</translation>
    </message>
    <message>
        <source>Max volume of tetrahedron = %1</source>
        <translation>Максимальный объем тетраэдра = %1</translation>
    </message>
    <message>
        <source>Select material</source>
        <translation>Выберите материал</translation>
    </message>
    <message>
        <source>Input material number:</source>
        <translation>Введите номер материала:</translation>
    </message>
    <message>
        <source>Change Eps</source>
        <translation>Изменить точность</translation>
    </message>
    <message>
        <source>Input Eps:</source>
        <translation>Введите точность:</translation>
    </message>
    <message>
        <source>Splicing model...</source>
        <translation>Склейка модели...</translation>
    </message>
    <message>
        <source>There is no selected elements.</source>
        <translation>Нет выбранных ячеек.</translation>
    </message>
    <message>
        <source>Joint model</source>
        <translation>Объединенная модель</translation>
    </message>
    <message>
        <source>Error saving file.</source>
        <translation>Ошибка сохранения файла.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is not a finite tolerance: nothing is spliced</source>
        <translation>&quot;%1&quot; не является конечным допуском: вершины не склеены</translation>
    </message>
</context>
<context>
    <name>GradientControl</name>
    <message>
        <source>Gradient</source>
        <translation>Градиент</translation>
    </message>
</context>
<context>
    <name>IJKControl</name>
    <message>
        <source>IJK control</source>
        <translation>Виджет IJK</translation>
    </message>
    <message>
        <source>I</source>
        <translation></translation>
    </message>
    <message>
        <source>J</source>
        <translation></translation>
    </message>
    <message>
        <source>K</source>
        <translation></translation>
    </message>
    <message>
        <source>ZONE</source>
        <translation>Зона</translation>
    </message>
    <message>
        <source>Boundary</source>
        <translation>Границы</translation>
    </message>
    <message>
        <source>Coordinate surface</source>
        <translation>Сечения</translation>
    </message>
    <message>
        <source>Edges in intersections</source>
        <translation>Ребра в сечении</translation>
    </message>
    <message>
        <source>Zone [0:</source>
        <translation>Зоны [0:</translation>
    </message>
</context>
<context>
    <name>IntersectControl</name>
    <message>
        <source>Intersection</source>
        <translation>Сечение</translation>
    </message>
    <message>
        <source>1;1;4</source>
        <translation></translation>
    </message>
    <message>
        <source>1;0;0</source>
        <translation></translation>
    </message>
    <message>
        <source>Draw clipping rectangle</source>
        <translation>Рисовать секущую</translation>
    </message>
    <message>
        <source>Building model...</source>
        <translation>Построение модели...</translation>
    </message>
    <message>
        <source>Warning</source>
        <translation>Предупреждение</translation>
    </message>
    <message>
        <source>There is no points</source>
        <translation>Полученная модель пуста</translation>
    </message>
    <message>
        <source>Point:</source>
        <translation>Точка:</translation>
    </message>
    <message>
        <source>Normal:</source>
        <translation>Нормаль:</translation>
    </message>
    <message>
        <source>LoadFromSel</source>
        <translation>Загрузить выделенную</translation>
    </message>
    <message>
        <source>Smooth Intersection</source>
        <translation>Гладкое сечение</translation>
    </message>
    <message>
        <source>Apply</source>
        <translation>Применить</translation>
    </message>
    <message>
        <source>Include intersected primitives</source>
        <translation>Рисовать пересекаемые примитивы</translation>
    </message>
    <message>
        <source>Invert normal</source>
        <translation>Инвертировать нормаль</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is no normal of a plane: its length is zero</source>
        <translation>&quot;%1&quot; не задаёт нормаль плоскости: её длина равна нулю</translation>
    </message>
</context>
<context>
    <name>IsoControl</name>
    <message>
        <source>Isosurfaces control</source>
        <translation>Изоповерхности</translation>
    </message>
    <message>
        <source>Building model...</source>
        <translation>Построение модели...</translation>
    </message>
    <message>
        <source>Warning</source>
        <translation>Предупреждение</translation>
    </message>
    <message>
        <source>There is no points</source>
        <translation>Полученная модель пуста</translation>
    </message>
    <message>
        <source>Uniformity</source>
        <translation>Равномерное разбиение</translation>
    </message>
    <message>
        <source>Count of intersections:</source>
        <translation>Количество разбиений:</translation>
    </message>
    <message>
        <source>Intersection values:</source>
        <translation>Значения функции:</translation>
    </message>
</context>
<context>
    <name>MainWindow</name>
    <message>
        <source>Open...</source>
        <translation>Открыть...</translation>
    </message>
    <message>
        <source>Refresh</source>
        <translation>Перезагрузить</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Закрыть</translation>
    </message>
    <message>
        <source>Print</source>
        <translation>Печать</translation>
    </message>
    <message>
        <source>Exit</source>
        <translation>Выход</translation>
    </message>
    <message>
        <source>Save As .MESH...</source>
        <translation>Сохранить как .MESH...</translation>
    </message>
    <message>
        <source>Save As .OFF...</source>
        <translation>Сохранить как .OFF...</translation>
    </message>
    <message>
        <source>Save As .VTK...</source>
        <translation>Сохранить как .VTK...</translation>
    </message>
    <message>
        <source>Save As .OBJ...</source>
        <translation>Сохранить как .OBJ...</translation>
    </message>
    <message>
        <source>Save As .PLY...</source>
        <translation>Сохранить как .PLY...</translation>
    </message>
    <message>
        <source>Save As .DAT...</source>
        <translation>Сохранить как .DAT...</translation>
    </message>
    <message>
        <source>Save As binary .STL...</source>
        <translation>Сохранить как бинарный .STL...</translation>
    </message>
    <message>
        <source>Save As text .STL...</source>
        <translation>Сохранить как текстовый .STL...</translation>
    </message>
    <message>
        <source>Save As Star CD...</source>
        <translation>Сохранить как Star CD...</translation>
    </message>
    <message>
        <source>Save As Image</source>
        <translation>Сохранить как изображение</translation>
    </message>
    <message>
        <source>Clear list</source>
        <translation>Очистить список</translation>
    </message>
    <message>
        <source>Start Position</source>
        <translation>Сброс матрицы трансформации</translation>
    </message>
    <message>
        <source>View Vertices</source>
        <translation>Показывать точки</translation>
    </message>
    <message>
        <source>View contour edges</source>
        <translation>Показывать граничные ребра</translation>
    </message>
    <message>
        <source>View surface edges</source>
        <translation>Показывать все ребра на поверхности</translation>
    </message>
    <message>
        <source>View Faces</source>
        <translation>Отображать грани</translation>
    </message>
    <message>
        <source>View Surface</source>
        <translation>Отображать лицевые и изнаночные грани</translation>
    </message>
    <message>
        <source>Black-and-white mode</source>
        <translation>Ч/Б режим</translation>
    </message>
    <message>
        <source>Material</source>
        <translation>Материалы</translation>
    </message>
    <message>
        <source>Functions</source>
        <translation>Функции</translation>
    </message>
    <message>
        <source>View Isosurfaces</source>
        <translation>Построить изоповерхности</translation>
    </message>
    <message>
        <source>View Intersect</source>
        <translation>Построить сечение</translation>
    </message>
    <message>
        <source>View Color Lines</source>
        <translation>Отображать изолинии</translation>
    </message>
    <message>
        <source>Transparent Mode</source>
        <translation>Прозрачность</translation>
    </message>
    <message>
        <source>Show Axes</source>
        <translation>Оси</translation>
    </message>
    <message>
        <source>View BoundingBox</source>
        <translation>Показывать объемлющий куб</translation>
    </message>
    <message>
        <source>View Inner Edges</source>
        <translation>Отображать внутренние ребра</translation>
    </message>
    <message>
        <source>Move Center</source>
        <translation>Переместить в центр</translation>
    </message>
    <message>
        <source>Rotate to X</source>
        <translation>Поворот по Х</translation>
    </message>
    <message>
        <source>Rotate to Y</source>
        <translation>Поворот по Y</translation>
    </message>
    <message>
        <source>Rotate to Z</source>
        <translation>Поворот по Z</translation>
    </message>
    <message>
        <source>Show in 3D-Stereo</source>
        <translation>Режим 3D-Stereo</translation>
    </message>
    <message>
        <source>Show in FullScreen</source>
        <translation>Полный экран</translation>
    </message>
    <message>
        <source>Show Ruler</source>
        <translation>Линейка</translation>
    </message>
    <message>
        <source>Zoom in</source>
        <translation>Приблизить</translation>
    </message>
    <message>
        <source>Zoom out</source>
        <translation>Отдалить</translation>
    </message>
    <message>
        <source>Get full clone of active model</source>
        <translation>Скопировать активную модель</translation>
    </message>
    <message>
        <source>Clone selection into new model</source>
        <translation>Скопировать выделенную область в новую модель</translation>
    </message>
    <message>
        <source>Clone visible primitives into new model</source>
        <translation>Скопировать видимые примитивы в новую модель</translation>
    </message>
    <message>
        <source>Mass Select</source>
        <translation>Выделение области</translation>
    </message>
    <message>
        <source>Splice vertices</source>
        <translation>Склейка вершин</translation>
    </message>
    <message>
        <source>Fill material zeros</source>
        <translation>Заполнить материал нулями</translation>
    </message>
    <message>
        <source>Edit Point</source>
        <translation>Редактировать точку</translation>
    </message>
    <message>
        <source>Find border Edges</source>
        <translation>Найти граничные ребра</translation>
    </message>
    <message>
        <source>Find border material Edges</source>
        <translation>Найти граничные ребра для материалов</translation>
    </message>
    <message>
        <source>Centering all models by selected point</source>
        <translation>Центрировать все модели по выделенной точке</translation>
    </message>
    <message>
        <source>Transfrom all models as active model</source>
        <translation>Трансформировать все модели как текущую</translation>
    </message>
    <message>
        <source>Convert cell functionts to vert.functions</source>
        <translation>Преобразование UV-функций</translation>
    </message>
    <message>
        <source>Create surface of model</source>
        <translation>Создать поверхностную сетку</translation>
    </message>
    <message>
        <source>Topology Merge Vertices</source>
        <translation>Топологическое упрощение примитивов</translation>
    </message>
    <message>
        <source>Convert GRID to MESH</source>
        <translation>Преобразовать GRID в MESH</translation>
    </message>
    <message>
        <source>Model Info</source>
        <translation>Информация о модели</translation>
    </message>
    <message>
        <source>Preferences</source>
        <translation>Параметры</translation>
    </message>
    <message>
        <source>About</source>
        <translation>О программе</translation>
    </message>
    <message>
        <source>Multi select</source>
        <translation>Мульти-выбор</translation>
    </message>
    <message>
        <source>Clear selection</source>
        <translation>Очистить выделение</translation>
    </message>
    <message>
        <source>Edit selection</source>
        <translation>Изменить материал в выделенной области</translation>
    </message>
    <message>
        <source>Rescale to screen</source>
        <translation>На весь экран</translation>
    </message>
    <message>
        <source>Set Plane XY</source>
        <translation>Вид в плоскости XY</translation>
    </message>
    <message>
        <source>Set Plane XZ</source>
        <translation>Вид в плоскости XZ</translation>
    </message>
    <message>
        <source>Set Plane YZ</source>
        <translation>Вид в плоскости YZ</translation>
    </message>
    <message>
        <source>View Points</source>
        <translation>Отображать точки</translation>
    </message>
    <message>
        <source>View Edges</source>
        <translation>Отображать ребра</translation>
    </message>
    <message>
        <source>View Gradient</source>
        <translation>Отображать градиент</translation>
    </message>
    <message>
        <source>Change Background Color</source>
        <translation>Изменить цвет фона</translation>
    </message>
    <message>
        <source>File</source>
        <translation>Файл</translation>
    </message>
    <message>
        <source>SaveAs</source>
        <translation>Сохранить как</translation>
    </message>
    <message>
        <source>Recent files...</source>
        <translation>Последние открытые файлы...</translation>
    </message>
    <message>
        <source>View</source>
        <translation>Вид</translation>
    </message>
    <message>
        <source>Light</source>
        <translation>Свет</translation>
    </message>
    <message>
        <source>Options</source>
        <translation>Настройки</translation>
    </message>
    <message>
        <source>Panels</source>
        <translation>Виджеты</translation>
    </message>
    <message>
        <source>Help</source>
        <translation>Помощь</translation>
    </message>
    <message>
        <source>Clone model</source>
        <translation>Копировать модель</translation>
    </message>
    <message>
        <source>Operations</source>
        <translation>Действия</translation>
    </message>
    <message>
        <source>toolBar</source>
        <translation>Панель инструментов</translation>
    </message>
</context>
<context>
    <name>MaterialsControl</name>
    <message>
        <source>Materials</source>
        <translation>Материалы</translation>
    </message>
    <message>
        <source>Apply</source>
        <translation>Применить</translation>
    </message>
    <message>
        <source>SelectAll</source>
        <translation>Выделить все</translation>
    </message>
    <message>
        <source>DeselectAll</source>
        <translation>Снять выделение</translation>
    </message>
    <message>
        <source>Change</source>
        <translation>Изменить</translation>
    </message>
    <message>
        <source>Change Materil Number</source>
        <translation>Изменить номер материала</translation>
    </message>
    <message>
        <source>Input old material number:</source>
        <translation>Введите старый номер материала:</translation>
    </message>
    <message>
        <source>Input new material number:</source>
        <translation>Введите новый номер материала:</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Ошибка</translation>
    </message>
    <message>
        <source>Old material does not exist in original model!</source>
        <translation>Введенный старый номер материала не существует!</translation>
    </message>
</context>
<context>
    <name>ModelClass</name>
    <message>
        <source>Material</source>
        <translation>Материал</translation>
    </message>
    <message>
        <source>Variable</source>
        <translation>Переменная</translation>
    </message>
    <message>
        <source>Variable0</source>
        <translation>Переменная0</translation>
    </message>
    <message>
        <source>Obrazovanie</source>
        <translation>Образование</translation>
    </message>
    <message>
        <source>Arteria</source>
        <translation>Артерия</translation>
    </message>
    <message>
        <source>Vena</source>
        <translation>Вена</translation>
    </message>
    <message>
        <source>Bone</source>
        <translation>Кость</translation>
    </message>
    <message>
        <source>Kamni</source>
        <translation>Камни</translation>
    </message>
    <message>
        <source>Lokhanki</source>
        <translation>Лоханки</translation>
    </message>
    <message>
        <source>Skin</source>
        <translation>Кожа</translation>
    </message>
    <message>
        <source>BAD</source>
        <translation>Проблемный участок</translation>
    </message>
    <message>
        <source>Parenhima</source>
        <translation>Паренхима</translation>
    </message>
    <message>
        <source>Piramida</source>
        <translation>Пирамида</translation>
    </message>
    <message>
        <source>; Mesh #%1</source>
        <translation>; Mesh #%1</translation>
    </message>
    <message>
        <source>; Grid #%1</source>
        <translation>; Grid #%1</translation>
    </message>
    <message>
        <source>; %1-gon</source>
        <translation>; %1-угольник</translation>
    </message>
    <message>
        <source> # %1</source>
        <translation> № %1</translation>
    </message>
    <message>
        <source>; Tetrahedron</source>
        <translation>; Тетраэдр</translation>
    </message>
    <message>
        <source>; Pyramid</source>
        <translation>; Пирамида</translation>
    </message>
    <message>
        <source>; Triangleprizm</source>
        <translation>; Треугольная призма</translation>
    </message>
    <message>
        <source>; Hexahedron</source>
        <translation>; Гексаэдр</translation>
    </message>
    <message>
        <source>; pt=%1</source>
        <translation>; pt=%1</translation>
    </message>
    <message>
        <source> pn=%1</source>
        <translation> № %1</translation>
    </message>
    <message>
        <source>; Material # %1</source>
        <translation>; Материал № %1</translation>
    </message>
    <message>
        <source>; IJK=(%1;%2;%3)</source>
        <translation>; IJK=(%1;%2;%3)</translation>
    </message>
    <message>
        <source>; %1 = %2</source>
        <translation>; %1 = %2</translation>
    </message>
    <message>
        <source>Isosurface </source>
        <translation>Изоповерхность</translation>
    </message>
</context>
<context>
    <name>NeighboursControl</name>
    <message>
        <source>Cells neighbours</source>
        <translation>Соседние ячейки</translation>
    </message>
    <message>
        <source>Level</source>
        <translation>Уровень</translation>
    </message>
    <message>
        <source>Level number</source>
        <translation>Номер</translation>
    </message>
    <message>
        <source>Just selected level</source>
        <translation>Только выбранный</translation>
    </message>
    <message>
        <source>Finding for...</source>
        <translation>Поиск для...</translation>
    </message>
    <message>
        <source>Cell by number</source>
        <translation>Ячейки по номеру</translation>
    </message>
    <message>
        <source>Selected vertex</source>
        <translation>Выбранной вершины</translation>
    </message>
    <message>
        <source>Current selection</source>
        <translation>Текущего выделения</translation>
    </message>
    <message>
        <source>Vertex by number</source>
        <translation>Вершину по номеру</translation>
    </message>
    <message>
        <source>Cell</source>
        <translation>Ячейка</translation>
    </message>
    <message>
        <source>I</source>
        <translation>I</translation>
    </message>
    <message>
        <source>J</source>
        <translation>J</translation>
    </message>
    <message>
        <source>K</source>
        <translation>K</translation>
    </message>
    <message>
        <source>Cell type</source>
        <translation>Тип</translation>
    </message>
    <message>
        <source>Zone</source>
        <translation>Зона</translation>
    </message>
    <message>
        <source>Vertex</source>
        <translation>Вершина</translation>
    </message>
    <message>
        <source>Number</source>
        <translation>Номер</translation>
    </message>
    <message>
        <source>I (0..%1)</source>
        <translation>I (0..%1)</translation>
    </message>
    <message>
        <source>J (0..%1)</source>
        <translation>J (0..%1)</translation>
    </message>
    <message>
        <source>K (0..%1)</source>
        <translation>K (0..%1)</translation>
    </message>
    <message>
        <source>Zone (%1)</source>
        <translation>Зона (%1)</translation>
    </message>
    <message>
        <source>Cell num (%1)</source>
        <translation>Ячейка № (%1)</translation>
    </message>
    <message>
        <source>Piramid</source>
        <translation>Пирамида</translation>
    </message>
    <message>
        <source>Triangle prism</source>
        <translation>Триуг. призма</translation>
    </message>
    <message>
        <source>Tetrahedron</source>
        <translation>Тетраэдр</translation>
    </message>
    <message>
        <source>Hexahedron</source>
        <translation>Гексаэдр</translation>
    </message>
</context>
<context>
    <name>ObjectsControl</name>
    <message>
        <source>Objects</source>
        <translation>Модели</translation>
    </message>
    <message>
        <source>Warning</source>
        <translation>Предупреждение</translation>
    </message>
    <message>
        <source>There is no points</source>
        <translation>Полученная модель пуста</translation>
    </message>
    <message>
        <source>Set active</source>
        <translation>Сделать активной</translation>
    </message>
    <message>
        <source>Show/Hide</source>
        <translation>Показать/Скрыть</translation>
    </message>
    <message>
        <source>Change color</source>
        <translation>Изменить цвет</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Удалить</translation>
    </message>
    <message>
        <source>Join models</source>
        <translation>Объединить модели</translation>
    </message>
    <message>
        <source>Change name</source>
        <translation>Изменить имя</translation>
    </message>
    <message>
        <source>Rename object</source>
        <translation>Переименовать модель</translation>
    </message>
    <message>
        <source>Enter new name</source>
        <translation>Введите новое имя модели</translation>
    </message>
    <message>
        <source>name</source>
        <translation>Имя</translation>
    </message>
</context>
<context>
    <name>OpacityControl</name>
    <message>
        <source>Opacity</source>
        <translation>Прозрачность</translation>
    </message>
</context>
<context>
    <name>PointControl</name>
    <message>
        <source>Point control</source>
        <translation>Редактирование точки</translation>
    </message>
    <message>
        <source>X:</source>
        <translation>X:</translation>
    </message>
    <message>
        <source>Y:</source>
        <translation>Y:</translation>
    </message>
    <message>
        <source>Z:</source>
        <translation>Z:</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Сохранить</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is not a number a coordinate can take: the vertex stays</source>
        <translation>&quot;%1&quot; не годится как координата: точка не сдвинута</translation>
    </message>
</context>
<context>
    <name>PrimitivesControl</name>
    <message>
        <source>Primitives</source>
        <translation>Типы примитивов</translation>
    </message>
    <message>
        <source>Apply</source>
        <translation>Применить</translation>
    </message>
    <message>
        <source>SelectAll</source>
        <translation>Выделить все</translation>
    </message>
    <message>
        <source>DeselectAll</source>
        <translation>Очистить</translation>
    </message>
    <message>
        <source>Piramid</source>
        <translation>Пирамида</translation>
    </message>
    <message>
        <source>Triangle prism</source>
        <translation>Триуг. призма</translation>
    </message>
    <message>
        <source>Tetrahedron</source>
        <translation>Тетраэдр</translation>
    </message>
    <message>
        <source>Hexahedron</source>
        <translation>Гексаэдр</translation>
    </message>
</context>
<context>
    <name>QWidget</name>
    <message>
        <source>Scene</source>
        <translation>Сцена</translation>
    </message>
    <message>
        <source>The thickness</source>
        <translation>Толщина</translation>
    </message>
    <message>
        <source>Points thickness:</source>
        <translation>Толщина точек:</translation>
    </message>
    <message>
        <source>Selected points thickness:</source>
        <translation>Толщина выделенных точек:</translation>
    </message>
    <message>
        <source>Edges thickness:</source>
        <translation>Толщина ребер:</translation>
    </message>
    <message>
        <source>Boundary edges thickness:</source>
        <translation>Толщина граничных ребер:</translation>
    </message>
    <message>
        <source>Axis thickness:</source>
        <translation>Толщина осей:</translation>
    </message>
    <message>
        <source>Isolines width:</source>
        <translation>Толщина изолиний:</translation>
    </message>
    <message>
        <source>Draw settings</source>
        <translation>Настройки отображения</translation>
    </message>
    <message>
        <source>Draw all points</source>
        <translation>Отображать все точки</translation>
    </message>
    <message>
        <source>Draw visible points</source>
        <translation>Отображать видимые точки</translation>
    </message>
    <message>
        <source>Shading settings</source>
        <translation>Отображение граней</translation>
    </message>
    <message>
        <source>Phong shading (normals for vertices)</source>
        <translation>Закраска по Фонгу (нормали к вершинам)</translation>
    </message>
    <message>
        <source>Gouraud shading (normals for faces)</source>
        <translation>Закраска по Гуру (нормали к граням)</translation>
    </message>
    <message>
        <source>Isolines colors</source>
        <translation>Цвета изолиний</translation>
    </message>
    <message>
        <source>Draw isolines with function colors</source>
        <translation>Рисовать изолинии цветом функции</translation>
    </message>
    <message>
        <source>Draw isolines with colid color</source>
        <translation>Рисовать изолинии заданным цветом</translation>
    </message>
    <message>
        <source>Isolines settings</source>
        <translation>Настройка изолиний</translation>
    </message>
    <message>
        <source>Isolines brightness:</source>
        <translation>Яркость изолиний:</translation>
    </message>
    <message>
        <source>By material selection</source>
        <translation>По материалу</translation>
    </message>
    <message>
        <source>Select all materials</source>
        <translation>Выделить все материалы</translation>
    </message>
    <message>
        <source>Select active material</source>
        <translation>Выделить активный материал</translation>
    </message>
    <message>
        <source>By points selection</source>
        <translation>По точкам</translation>
    </message>
    <message>
        <source>Select triangle, if all points are selected</source>
        <translation>Выделять треугольник, если все точки выбраны</translation>
    </message>
    <message>
        <source>Select triangle, if any point is selected</source>
        <translation>Выделять треугольник, если  выбрана хотя бы одна точка</translation>
    </message>
    <message>
        <source>By visible selection</source>
        <translation>По видимости</translation>
    </message>
    <message>
        <source>Select all primitives</source>
        <translation>Выделять все примитивы</translation>
    </message>
    <message>
        <source>Select visible primitives</source>
        <translation>Выделять видимые примитивы</translation>
    </message>
    <message>
        <source>Neighbours faces</source>
        <translation>Поиск соседних ячеек</translation>
    </message>
    <message>
        <source>Finding neighbours on fly</source>
        <translation>Поиск соседних ячеек "на лету"</translation>
    </message>
    <message>
        <source>Printing settings</source>
        <translation>Настройки печати</translation>
    </message>
    <message>
        <source>Printing quality:</source>
        <translation>Качество печати:</translation>
    </message>
    <message>
        <source>Open settings</source>
        <translation>Настройки открытия файлов</translation>
    </message>
    <message>
        <source>Show only last model</source>
        <translation>Показывать только последнюю открытую модель</translation>
    </message>
    <message>
        <source>Hide opened models (when opening new one)</source>
        <translation>Скрывать открываемые модели при открытии новой</translation>
    </message>
    <message>
        <source>Scale all models to screen</source>
        <translation>Автомасштабировать все модели</translation>
    </message>
    <message>
        <source>Autocentering opening model</source>
        <translation>Автоцентрирование модели при открытии</translation>
    </message>
    <message>
        <source>Load materials as cell functions</source>
        <translation>Загружать материалы как функции в ячейках</translation>
    </message>
    <message>
        <source>Copy transform matrix</source>
        <translation>Копировать матрицу трансформации</translation>
    </message>
    <message>
        <source>Saving settings</source>
        <translation>Настройки сохранения</translation>
    </message>
    <message>
        <source>Save color as material (if possible)</source>
        <translation>Сохранять цвет как материал (если возможно)</translation>
    </message>
    <message>
        <source>Save material in OFF (if possible)</source>
        <translation>Сохранять материал в OFF (если возможно)</translation>
    </message>
    <message>
        <source>Use BSP-sort</source>
        <translation>Использовать сортировку бинарным деревом</translation>
    </message>
    <message>
        <source>Intersection settings</source>
        <translation>Настройки сечения</translation>
    </message>
    <message>
        <source>Construct only intersection plane</source>
        <translation>Строить только плоскость сечения</translation>
    </message>
    <message>
        <source>Join settings</source>
        <translation>Параметры объединения</translation>
    </message>
    <message>
        <source>Join models in one zone without change material numbers</source>
        <translation>Объединить модели в одну зону без изменения номера материалов</translation>
    </message>
    <message>
        <source>Join models in one zone with unique material numbers</source>
        <translation>Объединить модели в одну зону с уникальными номерами материалов</translation>
    </message>
    <message>
        <source>Join models in several zone without change material numbers</source>
        <translation>Объединить модели в разные зоны без изменения номера материалов</translation>
    </message>
    <message>
        <source>Language settings</source>
        <translation>Языковые настройки</translation>
    </message>
    <message>
        <source>Interface language:</source>
        <translation>Язык интерфейса:</translation>
    </message>
    <message>
        <source>Points</source>
        <translation>Точки</translation>
    </message>
    <message>
        <source>Edges</source>
        <translation>Ребра</translation>
    </message>
    <message>
        <source>Background</source>
        <translation>Фон</translation>
    </message>
    <message>
        <source>Front faces</source>
        <translation>Лицевые грани</translation>
    </message>
    <message>
        <source>Back faces</source>
        <translation>Изнаночные грани</translation>
    </message>
    <message>
        <source>Boundary edges</source>
        <translation>Граничные ребра</translation>
    </message>
    <message>
        <source>Selected primitives</source>
        <translation>Выделенные примитивы</translation>
    </message>
    <message>
        <source>Selected edges</source>
        <translation>Выделенные ребра</translation>
    </message>
    <message>
        <source>Axis</source>
        <translation>Оси</translation>
    </message>
    <message>
        <source>Clipping plane</source>
        <translation>Секущая плоскость</translation>
    </message>
    <message>
        <source>Points and Cells numbers</source>
        <translation>Номера точек и ячеек</translation>
    </message>
    <message>
        <source>Isolines</source>
        <translation>Изолинии</translation>
    </message>
    <message>
        <source>Colors</source>
        <translation>Цвета</translation>
    </message>
    <message>
        <source>Texture settings</source>
        <translation>Параметры текстуры</translation>
    </message>
    <message>
        <source>Use grey scale texture</source>
        <translation>Использовать тестуру с оттенками серого</translation>
    </message>
</context>
<context>
    <name>Stereo3DControl</name>
    <message>
        <source>Stereo 3D settings</source>
        <translation>Настройки стерео 3D</translation>
    </message>
    <message>
        <source>Eye X-diff</source>
        <translation>Ближний интервал</translation>
    </message>
    <message>
        <source>Eye Z</source>
        <translation>Дальний интервал</translation>
    </message>
    <message>
        <source>Focus Z</source>
        <translation>Фокус</translation>
    </message>
    <message>
        <source>Near</source>
        <translation>Ближняя</translation>
    </message>
    <message>
        <source>Focus</source>
        <translation>Фокус</translation>
    </message>
    <message>
        <source>Far</source>
        <translation>Дальняя</translation>
    </message>
    <message>
        <source>Invert R vs L</source>
        <translation>Инвертировать каналы</translation>
    </message>
    <message>
        <source>ortho</source>
        <translation>Ортогональный</translation>
    </message>
    <message>
        <source>frustrum</source>
        <translation>Перспективный</translation>
    </message>
</context>
<context>
    <name>Talvex</name>
    <message>
        <source>Talvex needs OpenGL to draw its view, and this display offers none.</source>
        <translation>Для отображения Talvex нужен OpenGL, а этот дисплей его не предоставляет.</translation>
    </message>
    <message>
        <source>About %1 v %2</source>
        <translation>О программе %1 v %2</translation>
    </message>
    <message>
        <source>The &lt;b&gt;%1&lt;/b&gt; is 3d viewer.&lt;br/&gt;</source>
        <translation>&lt;b&gt;%1&lt;/b&gt; - это 3d-визуализатор.&lt;br/&gt;</translation>
    </message>
    <message>
        <source>Current version %2&lt;br/&gt;</source>
        <translation>Текущая версия %2&lt;br/&gt;</translation>
    </message>
    <message>
        <source>Build #%1, build time %2&lt;br/&gt;</source>
        <translation>Сборка #%1, время сборки %2&lt;br/&gt;</translation>
    </message>
    <message>
        <source>Commit #%1, commit time %2&lt;br/&gt;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Compiled in %3 %4.</source>
        <translation>Скомпилировано в %3 %4.</translation>
    </message>
    <message>
        <source>Opening file</source>
        <translation>Открытие файла</translation>
    </message>
    <message>
        <source>Open File</source>
        <translation>Открыть файл</translation>
    </message>
    <message>
        <source>Loading file...</source>
        <translation>Чтение модели из файла...</translation>
    </message>
    <message>
        <source>Reopening file</source>
        <translation>Повторное открытие файла</translation>
    </message>
    <message>
        <source>Unknown error open file.</source>
        <translation>Неизвестная ошибка при открытии файла.</translation>
    </message>
    <message>
        <source>Error opening file.</source>
        <translation>Ошибка при открытии файла.</translation>
    </message>
    <message>
        <source>Error filetype.</source>
        <translation>Ошибка: неверный тип файла.</translation>
    </message>
    <message>
        <source>Error: there is no memory.</source>
        <translation>Ошибка: недостаточно памяти.</translation>
    </message>
    <message>
        <source>Error: there are less than two points in the face.</source>
        <translation>Ошибка: в грани меньше двух точек.</translation>
    </message>
    <message>
        <source>Error: the file is unexpectedly ended.</source>
        <translation>Ошибка: файл неожиданно закончился.</translation>
    </message>
    <message>
        <source>Error: there is no points in file.</source>
        <translation>Ошибка: в файле нет точек.</translation>
    </message>
    <message>
        <source>Error: cannot read this type of primitives.</source>
        <translation>Ошибка: невозможно распознать примитивы.</translation>
    </message>
    <message>
        <source>Error: trying to save more than one block in OFF/MESH.</source>
        <translation>Ошибка: нельзя сохранять многозонные модели в  OFF/MESH.</translation>
    </message>
    <message>
        <source>Saving file</source>
        <translation>Сохранение файла</translation>
    </message>
    <message>
        <source>Save file As...</source>
        <translation>Сохранить файл как...</translation>
    </message>
    <message>
        <source>Load settings</source>
        <translation>Зарузка настроек</translation>
    </message>
    <message>
        <source>Do you want reopen last file?</source>
        <translation>Открыть последний файл?</translation>
    </message>
    <message>
        <source>Saving settings</source>
        <translation>Сохранение настроек</translation>
    </message>
    <message>
        <source>Error saving file.</source>
        <translation>Ошибка сохранения файла.</translation>
    </message>
</context>
<context>
    <name>ZonesControl</name>
    <message>
        <source>Zones</source>
        <translation>Зоны</translation>
    </message>
    <message>
        <source>Apply</source>
        <translation>Применить</translation>
    </message>
    <message>
        <source>SelectAll</source>
        <translation>Выделить все</translation>
    </message>
    <message>
        <source>DeselectAll</source>
        <translation>Снять выделение</translation>
    </message>
</context>
</TS>
