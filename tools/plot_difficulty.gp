# The difficulty curve from the level validator's table: a player's win rate and its mean kicks
# per attempt, level by level. Authored levels as a line, generated ones apart as short bars
# (plain paths, which every SVG renderer draws; point symbols are not).
#
#   gnuplot -c tools/plot_difficulty.gp docs/levels.csv docs/difficulty.svg
#   gnuplot -c tools/plot_difficulty.gp docs/levels_human.csv docs/difficulty_human.svg docs/levels.csv
#
# With a third table, the first is the human-like player's and the third the built-in player's,
# drawn beside it as a thinner line.
#
# The paths come as arguments, never as command text, so no file name can run gnuplot commands.
#
# Columns of the table: level,kind,name,runs,wins,win_rate,mean_kicks,mean_seconds,mean_coins,softlocks

csv = ARGC >= 1 ? ARG1 : 'docs/levels.csv'
out = ARGC >= 2 ? ARG2 : 'docs/difficulty.svg'
bot = ARGC >= 3 ? ARG3 : ''

set datafile separator ','
set terminal svg size 960,540 dynamic enhanced font 'DejaVu Sans,13' background rgb 'white'
set output out

stats csv using 1 skip 1 nooutput
last = STATS_max

if (bot eq '') {
    set title 'Difficulty curve: the built-in player on every level'
    who = ''
} else {
    set title 'Difficulty curve: the human-like player on every level, the built-in player beside'
    who = ', human-like'
}
set xlabel 'level'
set ylabel 'win rate (%)'
set y2label 'mean kicks per attempt'
set xrange [0:last + 1]
set yrange [0:105]
set y2range [0:*]
set ytics 10 nomirror
set y2tics nomirror
set grid ytics lc rgb '#dddddd'
# The key sits below the plot, where it hides no bar.
set key outside below center horizontal box
set bmargin 6
set style fill solid 0.35 noborder
set boxwidth 0.6

authored(kind, v) = (strcol(2) eq 'authored') ? v : NaN
generated(kind, v) = (strcol(2) eq 'generated') ? v : NaN

if (bot eq '') {
plot csv skip 1 using 1:(authored(2, $7)) axes x1y2 with boxes lc rgb '#9ab7d3' title 'mean kicks (authored)', \
     '' skip 1 using 1:(generated(2, $7)) axes x1y2 with boxes lc rgb '#d3b79a' title 'mean kicks (generated)', \
     '' skip 1 using 1:(authored(2, 100 * $6)) with linespoints lw 2 pt 7 ps 0.7 lc rgb '#1f5f99' title 'win rate (authored)', \
     '' skip 1 using ($1 - 0.35):(generated(2, 100 * $6)):(0.7):(0) with vectors nohead lw 4 lc rgb '#b8621b' title 'win rate (generated)'
} else {
plot csv skip 1 using 1:(authored(2, $7)) axes x1y2 with boxes lc rgb '#9ab7d3' title 'mean kicks'.who.' (authored)', \
     '' skip 1 using 1:(generated(2, $7)) axes x1y2 with boxes lc rgb '#d3b79a' title 'mean kicks'.who.' (generated)', \
     '' skip 1 using 1:(authored(2, 100 * $6)) with linespoints lw 2 pt 7 ps 0.7 lc rgb '#1f5f99' title 'win rate'.who.' (authored)', \
     '' skip 1 using ($1 - 0.35):(generated(2, 100 * $6)):(0.7):(0) with vectors nohead lw 4 lc rgb '#b8621b' title 'win rate'.who.' (generated)', \
     bot skip 1 using 1:(authored(2, 100 * $6)) with lines lw 1.5 dt 2 lc rgb '#555555' title 'win rate, built-in player (authored)'
}
