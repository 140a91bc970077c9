# The pancake bowl from the first drag to the next scene, with the key steps on the way.
source "$(dirname "$0")/lib.sh"
play scene6.txt
expect_trace '"ev":"scene","name":"scene7"'
# flour and soda both fill the same layer; the butter cup empties to 0.8; the machine stands
# over the bowl; the batter is done
expect_trace '"ev":"dump".*"name":"bakingb".*"scale":\[1(\.0)?,1(\.0)?'
expect_trace '"ev":"dump".*"name":"butterlayer".*"scale":\[0\.8'
expect_trace '"ev":"dump".*"name":"machine".*"world":\[-1\.07'
expect_trace '"ev":"dump".*"alpha":1(\.0[0-9]*)?,.*"name":"layer1"'
