#!/bin/sh
# Runs the nginx site of deploy/ in front of a running solk-server, as the current user, for
# the drivers in bench/connections.py:
#   bench/proxy.sh 127.0.0.1:8080 8443      # upstream, port to listen on
#   bench/connections.py load --url https://127.0.0.1:8443/ --cafile /tmp/solk-proxy-*/ca.pem
# It prints the folder with the CA and the logs; Ctrl-C stops nginx.
set -eu
upstream=${1:?upstream, e.g. 127.0.0.1:8080}
port=${2:-8443}
here=$(cd "$(dirname "$0")/.." && pwd)
dir=$(mktemp -d /tmp/solk-proxy-XXXXXX)
openssl req -x509 -newkey rsa:2048 -nodes -keyout "$dir/ca.key" -out "$dir/ca.pem" -days 2 \
    -subj "/CN=Solk Bench CA" 2>/dev/null
openssl req -newkey rsa:2048 -nodes -keyout "$dir/server.key" -out "$dir/server.csr" \
    -subj "/CN=127.0.0.1" 2>/dev/null
printf 'subjectAltName=IP:127.0.0.1,DNS:localhost\n' > "$dir/ext"
openssl x509 -req -in "$dir/server.csr" -CA "$dir/ca.pem" -CAkey "$dir/ca.key" \
    -CAcreateserial -out "$dir/server.pem" -days 2 -extfile "$dir/ext" 2>/dev/null
"$here/deploy/nginx/render" "127.0.0.1:$port" localhost "$dir/server.pem" "$dir/server.key" \
    "$upstream" > "$dir/solk.conf"
cat > "$dir/nginx.conf" <<CONF
daemon off;
worker_processes auto;
pid $dir/nginx.pid;
error_log $dir/error.log warn;
events { worker_connections 4096; }
http {
    access_log off;
    client_body_temp_path $dir/client_body;
    proxy_temp_path $dir/proxy;
    fastcgi_temp_path $dir/fastcgi;
    uwsgi_temp_path $dir/uwsgi;
    scgi_temp_path $dir/scgi;
    include $dir/solk.conf;
}
CONF
echo "nginx on https://127.0.0.1:$port/ in front of $upstream; CA $dir/ca.pem"
exec /usr/sbin/nginx -p "$dir/" -c "$dir/nginx.conf" -e "$dir/error.log"
